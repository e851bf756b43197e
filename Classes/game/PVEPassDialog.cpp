/*
 * Presents a passed level: it plays the pass music, shows text 31 with the level's reward, and
 * offers the map, the next level or sharing. Going on moves SingleLevelState forward and resets
 * the board under the same parent, then closes the dialog; sharing leaves it open.
 */
#include "game/PVEPassDialog.h"

#include <string>

#include "engine/base/Create.h"
#include "game/GameLayer.h"
#include "social/ShareLayer.h"
#include "persist/PlayerState.h"
#include "rules/GameState.h"
#include "rules/SingleLevelState.h"
#include "toolkit/Music.h"
#include "toolkit/NodeTags.h"

PVEPassDialog* PVEPassDialog::create() { return engine::create<PVEPassDialog>(); }

PVEPassDialog::PVEPassDialog() : LevelResultDialog("55", 4) {}

void PVEPassDialog::initMenu() {
  static const int kButtons[] = {1, 2, 15};
  // Matched by position with kButtons, so entry 15 is the share button; the count of 3 covers both
  // arrays.
  static const engine::MenuCallback kHandlers[] = {engine::memberCallback<&PVEPassDialog::onMapClick>(),
                                                   engine::memberCallback<&PVEPassDialog::onNextLevelClick>(),
                                                   engine::memberCallback<&PVEPassDialog::onShareClick>()};
  addMenuItem(entries(), kButtons, kHandlers, 3);
}

void PVEPassDialog::initScore() {
  Music::playPassMusic();
  addTitleAndReward(31, SingleLevelState::sharedSingleLevel()->getCurrentLevelPassReward());
}

void PVEPassDialog::onNextLevelClick(engine::Ref* /*sender*/) {
  SingleLevelState* level = SingleLevelState::sharedSingleLevel();
  // Keeps the dialog alive through the board's reset and its own removal, until release() below.
  retain();
  // After the last level there is nothing to go on to, so the map opens instead. If an earlier
  // level finds no board, the dialog just closes and the level stays as it was.
  if (level->getCurrentLevel() >= SingleLevelState::kLastLevel) {
    addLevelMap();
  } else if (GameLayer* view = board()) {
    GameState* state = GameState::sharedGameState();
    // Moves on before the reset, so that the board is reset with the new level already current.
    level->goNextLevel(*state);
    state->setSaveState(true);
    view->reset();
  }
  removeFromParentAndCleanup(true);
  release();
}

void PVEPassDialog::onShareClick(engine::Ref* /*sender*/) {
  Music::playClickMenuEffect();
  engine::Node* gameScene = getParent();
  if (gameScene == nullptr || gameScene->getChildByTag(tags::kShareScreen) != nullptr) return;
  GameInfo* info = GameInfo::shareGameInfo();
  const std::string message = info->getText(133) +
                              std::to_string(SingleLevelState::sharedSingleLevel()->getCurrentLevel() - 2) +
                              info->getText(134) + GameState::sharedGameState()->getPlayerState()->getInviteCode();
  ShareLayer::open(gameScene, message);
}
