/*
 * Finds the board and the HUD under the game scene by tag at each call, keeping no pointer between
 * calls, and passes the store's changes on to them. A null scene, a missing child or one of
 * another class gives null; the functions then return without drawing, or fall back on the rules
 * or the sprite frame cache.
 */
#include "menus/StoreBoardLink.h"

#include <cstdio>

#include "engine/Node.h"
#include "engine/SpriteFrameCache.h"
#include "game/GameLayer.h"
#include "game/PVEInfoLayer.h"
#include "rules/GameState.h"
#include "rules/MoveListener.h"
#include "rules/MoveSequence.h"
#include "toolkit/NodeTags.h"

namespace {

GameLayer* boardOf(engine::Node* gameScene) {
  return gameScene == nullptr ? nullptr : dynamic_cast<GameLayer*>(gameScene->getChildByTag(tags::kBoard));
}

PVEInfoLayer* hudOf(engine::Node* gameScene) {
  return gameScene == nullptr ? nullptr : dynamic_cast<PVEInfoLayer*>(gameScene->getChildByTag(tags::kLevelHud));
}

}  // namespace

namespace StoreBoardLink {

void showPropsBoughtWithGold(engine::Node* gameScene) {
  GameLayer* board = boardOf(gameScene);
  if (board == nullptr) return;
  board->purchaseProps();
  board->setNextSprite(GameState::sharedGameState()->getNewUnit());
}

void applyPropsBoughtWithMoney(engine::Node* gameScene, int props) {
  if (GameLayer* board = boardOf(gameScene)) {
    board->purchaseProps();
    // Undo takes back a move instead of putting a prop to use, so it needs a call of its own.
    if (props == PROPS_UNDO) {
      board->unDo();
    } else {
      board->useProps(props);
    }
    return;
  }
  // No board shows (a test's bare store): the rules get the prop all the same.
  MoveListener quiet;
  MoveSequence moves(*GameState::sharedGameState(), quiet);
  if (props == PROPS_UNDO) {
    moves.undo();
  } else {
    moves.applyProps(props);
  }
}

void refreshHud(engine::Node* gameScene) {
  PVEInfoLayer* hud = hudOf(gameScene);
  if (hud == nullptr) return;
  hud->enableMenu();
  hud->updateGold();
  hud->updateStrength();
}

void refreshNextUnit(engine::Node* gameScene) {
  if (GameLayer* board = boardOf(gameScene)) board->setNextSprite(GameState::sharedGameState()->getNewUnit());
}

void changeMapBlock(engine::Node* gameScene, int style) {
  if (GameLayer* board = boardOf(gameScene)) {
    board->changeMapBlock(style);
    return;
  }
  // Without a board only the frames are loaded: style 4 gives block04.plist, and 32 bytes hold the
  // name for any int.
  char sheet[32];
  std::snprintf(sheet, sizeof sheet, "block%02d.plist", style);
  engine::SpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(sheet);
}

}  // namespace StoreBoardLink
