/*
 * Builds a game scene, plays it by taps and checks what the sprites show against the rules. The
 * game state, level state and seed are shared and outlive a test, so they are reset around each
 * test and before each level. The usual order is to start a level, close the task screen, then
 * alternate moves with settling, because the view matches the rules only once nothing is moving.
 */
#include "GameScreenFixture.h"

#include <sstream>

#include "data/GameInfo.h"
#include "engine/MenuItem.h"
#include "engine/base/BusyMarks.h"
#include "engine/base/Random.h"
#include "game/GameLayer.h"
#include "game/GameSceneSetup.h"
#include "game/PVEInfoLayer.h"
#include "menus/AchievementLayer.h"
#include "persist/PlayerState.h"
#include "rules/GameState.h"
#include "rules/MoveSequence.h"
#include "rules/SingleLevelState.h"
#include "shell/GameScene.h"
#include "toolkit/BasicLayer.h"
#include "toolkit/NodeTags.h"

namespace gametest {

void GameScreenTest::SetUp() {
  ShellTest::SetUp();
  // The texts of the language, as the application delegate reads them at launch.
  GameInfo::shareGameInfo()->setLanguage(0);
  // Language and sheets come before the scene, so both are in place when its nodes are created.
  loadSheets();
  engine::Scene* scene = runDesignScene();
  m_gameScene = GameScene::createWithStage(GameScene::kTutorialDone);
  scene->addChild(m_gameScene);
  runner().frame();
  GameState::sharedGameState()->getPlayerState()->setStrength(100000);
}

void GameScreenTest::TearDown() {
  // Clears the fixed seed so that it doesn't carry over into later tests.
  MoveSequence::setLevelSeed(std::nullopt);
  GameState::sharedGameState()->getPlayerState()->setScore(0);
  ShellTest::TearDown();
}

void GameScreenTest::startLevel(int level, long seed) {
  MoveSequence::setLevelSeed(seed);
  // Every test's level starts as a level not played before, whatever an
  // earlier test left in the shared level state.
  SingleLevelState::sharedSingleLevel()->setCurrentLevelScore(0);
  drainPresetHands();
  GameState::sharedGameState()->setSaveState(true);
  ::startLevel(m_gameScene, level);
  // Takes down the map and any end-of-level dialog, so that none of them stays over the board when
  // cells are tapped.
  for (int tag : {tags::kLevelMap, tags::kPassDialog, tags::kFailDialog, tags::kPlayAgainDialog}) {
    m_gameScene->removeChildByTag(tag);
  }
  runner().frame();
}

// Clears up to 32 queued hands. Run it before the level starts, as startLevel does, since later
// draws would use up the level's own hands.
void drainPresetHands() {
  // A prop bought and not used, and the tutorial's fixed hands, wait in the
  // rules' queue of coming hands across level starts; drawn away here, so
  // that a seed alone decides the hands.
  for (int draw = 0; draw < 32; ++draw) GameState::sharedGameState()->setNewUnit();
}

void GameScreenTest::closeTaskScreen() {
  auto* tasks = dynamic_cast<BasicLayer*>(overlay(tags::kLevelTaskScreen));
  if (tasks == nullptr || tasks->closeButton() == nullptr) return;
  tapDesign(tasks->closeButton()->getPosition());
  runner().frame();
}

void GameScreenTest::tapCell(int x, int y) { tapDesign(GameLayer::modelToView(x, y)); }

// Returns at once, without running a frame, when the board is already free. The check after the
// loop counts the last frame too; 10 s is about 600 frames.
bool GameScreenTest::settle(float limit) {
  for (float waited = 0.0f; waited < limit; waited += 1.0f / 60.0f) {
    if (board()->acceptsTouches() && !engine::isBusy()) return true;
    runner().frame();
  }
  return board()->acceptsTouches() && !engine::isBusy();
}

int GameScreenTest::closeAchievementScreens() {
  int closed = 0;
  // Walks a copy of the list, because closing a screen can change the scene's children during the
  // loop.
  for (engine::Node* child : std::vector<engine::Node*>(m_gameScene->getChildren())) {
    auto* screen = dynamic_cast<AchievementLayer*>(child);
    if (screen == nullptr) continue;
    tapDesign(screen->closeButton()->getPosition());
    ++closed;
  }
  runner().frame();
  return closed;
}

std::string GameScreenTest::viewDisagreement() const {
  GameState* state = GameState::sharedGameState();
  const UnitType* cells = state->getMap();
  std::ostringstream out;
  for (int x = 0; x < GameLayer::kBoardCells; ++x) {
    for (int y = 0; y < GameLayer::kBoardCells; ++y) {
      int expected = cells[x * GameLayer::kBoardCells + y];
      // The map holds only a marker for the storage cell, while its sprite shows the unit stored
      // there.
      if (expected == UNIT_LOCKER) expected = state->getLockerUnit();
      engine::Sprite* sprite = board()->cellSprite(x, y);
      // A hidden sprite counts as empty, whatever tag it still carries.
      const int shown = sprite->isVisible() ? GameLayer::ruleUnit(sprite->getTag()) : UNIT_EMPTY;
      if (shown != expected) out << "cell (" << x << "," << y << ") shows " << shown << ", rules " << expected << "; ";
      // Compared exactly, so a sprite still moving is reported; settle first.
      if (shown != UNIT_EMPTY && sprite->getPosition() != GameLayer::modelToView(x, y)) {
        out << "cell (" << x << "," << y << ") is off its place; ";
      }
    }
  }
  const int hand = GameLayer::ruleUnit(board()->handSprite()->getTag());
  if (hand != state->getNewUnit()) out << "hand shows " << hand << ", rules " << state->getNewUnit();
  return out.str();
}

GameLayer* GameScreenTest::board() const { return dynamic_cast<GameLayer*>(m_gameScene->getChildByTag(tags::kBoard)); }

PVEInfoLayer* GameScreenTest::hud() const {
  return dynamic_cast<PVEInfoLayer*>(m_gameScene->getChildByTag(tags::kLevelHud));
}

engine::Node* GameScreenTest::overlay(int tag) const { return m_gameScene->getChildByTag(tag); }

bool GameScreenTest::playHand(unsigned pick) {
  const UnitType hand = GameState::sharedGameState()->getNewUnit();
  const MapPoint empty = emptyCell(pick);
  if (hand == UNIT_HAMMER || hand == UNIT_STAFF) {
    // Dividing by 3 keeps the unit from following the empty cell: with pick 10 and four of each,
    // the empty cell is index 2 and the unit index 3. The hammer needs no empty cell, so it can be
    // played on a full board.
    const MapPoint unit = occupiedCell(pick / 3, hand == UNIT_HAMMER);
    if (unit.x < 0) return false;
    tapCell(unit);
    if (hand == UNIT_STAFF) {
      if (empty.x < 0) return false;
      tapCell(empty);
      tapCell(empty);
    } else {
      tapCell(unit);
    }
    return true;
  }
  if (empty.x < 0) return false;
  tapCell(empty);
  tapCell(empty);
  return true;
}

MapPoint occupiedCell(unsigned pick, bool enemiesToo) {
  const UnitType* cells = GameState::sharedGameState()->getMap();
  std::vector<MapPoint> found;
  for (int x = 0; x < GameLayer::kBoardCells; ++x) {
    for (int y = 0; y < GameLayer::kBoardCells; ++y) {
      const int unit = cells[x * GameLayer::kBoardCells + y];
      if (unit == UNIT_EMPTY || unit == UNIT_LOCKER) continue;
      if (!enemiesToo && (unit == UNIT_GENERAL || unit == UNIT_TAOIST)) continue;
      found.emplace_back(x, y);
    }
  }
  // Any pick is valid, as it wraps round: pick 7 of 5 cells is index 2. The empty case is split
  // off first, since a remainder by zero is undefined.
  return found.empty() ? MapPoint(-1, -1) : found[pick % found.size()];
}

MapPoint emptyCell(unsigned pick) {
  const UnitType* cells = GameState::sharedGameState()->getMap();
  std::vector<MapPoint> empty;
  for (int x = 0; x < GameLayer::kBoardCells; ++x) {
    for (int y = 0; y < GameLayer::kBoardCells; ++y) {
      // The storage cell is marked UNIT_LOCKER, so this test leaves it out even when nothing is
      // stored.
      if (cells[x * GameLayer::kBoardCells + y] == UNIT_EMPTY) empty.emplace_back(x, y);
    }
  }
  if (empty.empty()) return MapPoint(-1, -1);
  return empty[pick % empty.size()];
}

}  // namespace gametest
