#include "menus/StoreBoardLink.h"

#include <cstdio>

#include "engine/Menu.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Node.h"
#include "engine/base/Log.h"
#include "rules/GameState.h"
#include "rules/MoveListener.h"
#include "rules/MoveSequence.h"
#include "toolkit/NodeTags.h"

// The board on this branch is a stand-in that draws nothing of the rules, so
// bought props and the next unit live in the rules alone; undo goes through
// the move sequence, the one order every front end shares.

namespace StoreBoardLink {

void applyBoughtProps(engine::Node* gameScene, int props) {
  if (gameScene == nullptr || gameScene->getChildByTag(tags::kBoard) == nullptr) return;
  engine::log("store: prop %d bought, next unit %d", props, static_cast<int>(GameState::sharedGameState()->getNewUnit()));
}

void undoOnBoard(engine::Node* /*gameScene*/) {
  MoveListener quiet;
  MoveSequence moves(*GameState::sharedGameState(), quiet);
  moves.undo();
}

void refreshHud(engine::Node* gameScene) {
  if (gameScene == nullptr) return;
  engine::Node* hud = gameScene->getChildByTag(tags::kLevelHud);
  if (hud == nullptr) return;
  if (auto* menu = dynamic_cast<engine::Menu*>(hud->getChildByTag(tags::kScreenMenu))) menu->setEnabled(true);
}

void refreshNextUnit(engine::Node* /*gameScene*/) {}

void changeMapBlock(engine::Node* /*gameScene*/, int style) {
  char sheet[32];
  std::snprintf(sheet, sizeof sheet, "block%02d.plist", style);
  engine::SpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(sheet);
}

}  // namespace StoreBoardLink
