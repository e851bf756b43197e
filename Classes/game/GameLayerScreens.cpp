// The board view and the screens of the game scene: the end-of-level
// dialogs, the achievement screen, what a level start opens, and the back
// key closing the topmost overlay.
#include "engine/MenuItem.h"
#include "game/GameLayer.h"
#include "game/PVEFailDialog.h"
#include "game/PVEInfoLayer.h"
#include "game/PVEPassDialog.h"
#include "game/PassTipsLayer.h"
#include "game/PauseLayer.h"
#include "game/PlayAgainLayer.h"
#include "menus/AchievementLayer.h"
#include "menus/MapLayer.h"
#include "menus/StoreLayer.h"
#include "rules/GameState.h"
#include "rules/SingleLevelState.h"
#include "toolkit/Music.h"
#include "toolkit/NodeTags.h"

namespace {

bool inTutorial() {
  return SingleLevelState::sharedSingleLevel()->getCurrentLevel() == SingleLevelState::kTutorialLevel;
}

// Both ranges include their ends and rely on the enumerators lying in order. A unit outside them
// lands on page 0.
int achievementPage(UnitType unit) {
  if (unit >= UNIT_MAIN_6 && unit <= UNIT_MAIN_9) return 1;
  if (unit >= UNIT_REMAINS_2 && unit <= UNIT_REMAINS_5) return 2;
  return 0;
}

}  // namespace

// The overlays are children of the board's parent, not of the board. Null means either that the
// board has no parent or that no sibling carries the tag, so callers have one value to test.
engine::Node* GameLayer::overlay(int tag) const {
  engine::Node* parent = getParent();
  return parent == nullptr ? nullptr : parent->getChildByTag(tag);
}

// The dialogs open once the sequence has ended the level, after the move's
// animations have started: their records are written by then.
void GameLayer::onLevelEnded(int gameOver) {
  engine::Node* parent = getParent();
  if (parent == nullptr || inTutorial()) return;
  if (GameState::sharedGameState()->getGameMode() != GAME_MODE_SINGLE_LEVEL) return;
  // 1 opens the pass dialog and 2 the fail dialog; other values open nothing. The tag lookup keeps
  // a repeated call from stacking a second copy.
  if (gameOver == 1 && parent->getChildByTag(tags::kPassDialog) == nullptr) {
    parent->addChild(PVEPassDialog::create(), zorders::kResultDialog, tags::kPassDialog);
  } else if (gameOver == 2 && parent->getChildByTag(tags::kFailDialog) == nullptr) {
    parent->addChild(PVEFailDialog::create(), zorders::kResultDialog, tags::kFailDialog);
  }
}

void GameLayer::onAchievement(UnitType unit, int /*count*/) { judgeAchievement(unit); }

void GameLayer::judgeAchievement(UnitType unit) {
  engine::Node* parent = getParent();
  if (parent == nullptr || unit == UNIT_EMPTY) return;
  AchievementLayer* screen = AchievementLayer::create();
  if (screen == nullptr) return;
  screen->setPage(achievementPage(unit));
  parent->addChild(screen, zorders::kAchievementInPlay);
}

void GameLayer::currentLevelScreens(const LevelBegin& begin) {
  engine::Node* parent = getParent();
  if (parent == nullptr || begin.level == SingleLevelState::kTutorialLevel) return;
  // A finished level gets the play-again dialog instead of the task screen, and this is settled
  // before the game mode is looked at. Removing the old node by its tag first leaves one dialog
  // when a level begins again.
  if (begin.passedGameDropped || SingleLevelState::sharedSingleLevel()->isFinishedCurrenLevel()) {
    parent->removeChildByTag(tags::kPlayAgainDialog);
    parent->addChild(PlayAgainLayer::create(), zorders::kPlayAgainDialog, tags::kPlayAgainDialog);
    return;
  }
  if (GameState::sharedGameState()->getGameMode() != GAME_MODE_SINGLE_LEVEL) return;
  parent->removeChildByTag(tags::kLevelTaskScreen);
  parent->addChild(PassTipsLayer::create(), zorders::kLevelTaskScreen, tags::kLevelTaskScreen);
}

// One press closes at most one overlay: each branch returns, so the order of the tests is the
// closing order. With the settings open over a plain pause dialog, the first press removes the
// settings and the second the pause dialog. With no overlay left, the press goes back to the map
// through the HUD.
void GameLayer::keyBackClicked() {
  engine::Node* parent = getParent();
  if (parent == nullptr) return;
  Music::playClickMenuEffect();
  // Looked up ahead of the branches because closing the rank list or the settings must enable the
  // pause menu again. It is null when no pause dialog is open.
  auto pause = dynamic_cast<PauseLayer*>(overlay(tags::kPauseDialog));
  if (overlay(tags::kLevelMap) != nullptr || inTutorial()) return;
  if (engine::Node* rank = overlay(tags::kRankList)) {
    rank->removeFromParentAndCleanup(true);
    if (pause != nullptr) pause->setMenuEnabled(true);
    return;
  }
  if (engine::Node* settings = overlay(tags::kSettingsScreen)) {
    settings->removeFromParentAndCleanup(true);
    if (pause != nullptr) pause->setMenuEnabled(true);
    return;
  }
  if (engine::Node* share = overlay(tags::kShareScreen)) {
    share->removeFromParentAndCleanup(true);
    return;
  }
  if (pause != nullptr) {
    // These two screens are children of the pause dialog, so overlay() cannot find them. They go
    // one per press, before the dialog itself.
    if (engine::Node* inner = pause->getChildByTag(tags::kAchievementScreen)) {
      inner->removeFromParentAndCleanup(true);
    } else if (engine::Node* help = pause->getChildByTag(tags::kHelpScreen)) {
      help->removeFromParentAndCleanup(true);
    } else {
      pause->removeFromParentAndCleanup(true);
    }
    return;
  }
  if (auto* store = dynamic_cast<StoreLayer*>(overlay(tags::kStore))) {
    // The store decides: while a money purchase waits for the server it stays,
    // or the money would be spent and the item never handed over.
    store->keyBackClicked();
    return;
  }
  PVEInfoLayer* info = hud();
  if (engine::Node* pass = overlay(tags::kPassDialog)) {
    pass->removeFromParentAndCleanup(true);
    if (info != nullptr) info->backToMap();
    return;
  }
  // The pass dialog leaves through the HUD; this branch puts the map up itself and so needs no
  // HUD.
  if (engine::Node* fail = overlay(tags::kFailDialog)) {
    fail->removeFromParentAndCleanup(true);
    parent->addChild(MapLayer::createFromLevel(), zorders::kLevelMap, tags::kLevelMap);
    return;
  }
  if (engine::Node* again = overlay(tags::kPlayAgainDialog)) {
    again->removeFromParentAndCleanup(true);
    if (info != nullptr) info->backToMap();
    return;
  }
  if (engine::Node* tasks = overlay(tags::kLevelTaskScreen)) {
    tasks->removeFromParentAndCleanup(true);
    return;
  }
  if (info != nullptr) info->backToMap();
}
