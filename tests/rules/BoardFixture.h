/*
 * Lets rule tests set up a GameState from a drawn board, play a move and read the outcome as text.
 * Two access classes of static functions reach the private members of the engine and of the shared
 * level, and BoardTest wraps them for one engine per test. The level object is shared by the whole
 * process, so SetUp selects the level and clears its tasks before it builds the engine on it. A
 * move goes in two steps, judging and then committing, and the judge result stays readable in the
 * engine.
 */
#pragma once

#include <gtest/gtest.h>

#include <list>
#include <map>
#include <memory>
#include <stack>
#include <string>
#include <vector>

#include "data/GameInfo.h"
#include "data/GameInfoTestAccess.h"
#include "persist/PlayerState.h"
#include "rules/BoardPicture.h"
#include "rules/GameState.h"
#include "rules/ScriptedRandom.h"
#include "rules/SingleLevelState.h"

/// Builds engines the way the singleton does and reaches their private state.
class GameStateTestAccess {
 public:
  /// A fresh, initialised engine on the shared level.
  static std::unique_ptr<GameState> create() {
    // The engine is built on the shared level object, so the level must be selected before this
    // call. init() has to run before the engine is used.
    auto state = std::make_unique<GameState>(*SingleLevelState::sharedSingleLevel());
    state->init();
    return state;
  }

  /// Both boards from a picture, and the enemy lists from the board in row
  /// order (x, then y), as a restored level has them.
  static void setBoard(GameState& state, const std::string& picture) {
    const boardtest::Cells cells = boardtest::parseBoard(picture);
    // Emptied first, so a second picture in the same test does not keep the enemies of the one
    // before. The lists of dead enemies, the hand and the undo board are left as they are.
    state.m_generals.clear();
    state.m_taoists.clear();
    for (int x = 0; x < GameState::kBoardSize; ++x) {
      for (int y = 0; y < GameState::kBoardSize; ++y) {
        state.m_map[x][y] = cells[x][y];
        state.m_tempMap[x][y] = cells[x][y];
        // With generals at (0,3) and (1,0) the list holds (0,3) first, because x is the outer
        // loop. Tests that depend on the order of enemies can rely on this.
        if (cells[x][y] == UNIT_GENERAL) state.m_generals.emplace_back(x, y);
        if (cells[x][y] == UNIT_TAOIST) state.m_taoists.emplace_back(x, y);
      }
    }
  }
  /// Only the working board, for checks that must read it rather than the committed one.
  static void setWorkingBoard(GameState& state, const std::string& picture) {
    // m_map and the enemy lists keep their old content, so the two boards differ on purpose. A
    // check that reads the wrong one then gives a different answer.
    const boardtest::Cells cells = boardtest::parseBoard(picture);
    for (int x = 0; x < GameState::kBoardSize; ++x) {
      for (int y = 0; y < GameState::kBoardSize; ++y) state.m_tempMap[x][y] = cells[x][y];
    }
  }
  static std::string board(const GameState& state) { return boardtest::drawBoard(state.m_map); }
  static std::string workingBoard(const GameState& state) { return boardtest::drawBoard(state.m_tempMap); }
  static std::string undoBoard(const GameState& state) { return boardtest::drawBoard(state.m_undoMap); }
  static UnitType cell(const GameState& state, int x, int y) { return state.m_map[x][y]; }
  static UnitType workingCell(const GameState& state, int x, int y) { return state.m_tempMap[x][y]; }

  // This and the accessors below that take a non-const engine return references to its own
  // members, so a test can assign through them as well as read. They are valid only while that
  // engine lives.
  static std::list<MapPoint>& generals(GameState& state) { return state.m_generals; }
  static std::list<MapPoint>& taoists(GameState& state) { return state.m_taoists; }
  static std::vector<MapPoint>& deadGenerals(GameState& state) { return state.m_deadGenerals; }
  static std::vector<MapPoint>& deadTaoists(GameState& state) { return state.m_deadTaoists; }
  static JudgeResult& judgeResult(GameState& state) { return state.m_judgeResult; }

  static UnitType& hand(GameState& state) { return state.m_newUnit; }
  // The same stack as presets() below: a push through one is seen through the other.
  static std::stack<UnitType>& presetUnits(GameState& state) { return state.m_presetUnits; }
  static UnitType& lockerUnit(GameState& state) { return state.m_lockerUnit; }

  static int& moveScore(GameState& state) { return state.m_moveScore; }
  static int& moveGold(GameState& state) { return state.m_moveGold; }
  static int& movePower(GameState& state) { return state.m_movePower; }
  static int& moveNum(GameState& state) { return state.m_moveNum; }
  static int& generalNum(GameState& state) { return state.m_generalNum; }
  static int& taoistNum(GameState& state) { return state.m_taoistNum; }

  static int& toolChance8(GameState& state) { return state.m_toolChance8; }
  static int& toolChance3(GameState& state) { return state.m_toolChance3; }

  static int& staffState(GameState& state) { return state.m_staffState; }
  static UnitType& staffUnit(GameState& state) { return state.m_staffUnit; }
  static MapPoint& staffFrom(GameState& state) { return state.m_staffFrom; }
  static MapPoint& staffTo(GameState& state) { return state.m_staffTo; }
  static MapPoint& clickPoint(GameState& state) { return state.m_clickPoint; }
  static int& touchState(GameState& state) { return state.m_touchState; }

  static int& undoScore(GameState& state) { return state.m_undoScore; }
  static UnitType& undoNewUnit(GameState& state) { return state.m_undoNewUnit; }

  static std::map<UnitType, int>& achievements(GameState& state) { return state.m_achievementState; }
  static std::stack<UnitType>& presets(GameState& state) { return state.m_presetUnits; }
  static bool& passRewardPaid(GameState& state) { return state.m_passRewardPaid; }
};

/// Picks the running level and its tasks without going through the saved records.
class SingleLevelStateTestAccess {
 public:
  // One task slot: `type` is the key under which both the task and its progress are stored.
  struct SlotTask {
    int type;
    Task task;
    int progress;
  };

  /// The level's tasks, in slot order.
  static void setTasks(const std::vector<SlotTask>& slots) {
    SingleLevelState* single = SingleLevelState::sharedSingleLevel();
    // Without this the new slots would be added behind the level's present tasks. Two slots of the
    // same type leave two entries in the level's list but share one task and one progress value,
    // those of the later slot.
    single->cleanTask();
    for (const SlotTask& slot : slots) {
      single->m_currentLevelTask.push_back(slot.type);
      single->m_taskInfo[slot.type] = slot.task;
      single->m_taskState[slot.type] = slot.progress;
    }
  }
  // at() throws for a type that has not been set, where [] on a map would add an entry with
  // progress 0 and hide the mistake.
  static int progress(int type) { return SingleLevelState::sharedSingleLevel()->m_taskState.at(type); }
  static int& finishedLevel() { return SingleLevelState::sharedSingleLevel()->m_finishedLevel; }
  static int& currentLevel() { return SingleLevelState::sharedSingleLevel()->m_currentLevel; }

  // Assigns the level number directly, without the work setCurrentLevel does. Pass score and
  // reward exist twice, in the level state and in GameInfo's level data, and both are set so that
  // rules reading either one see the same numbers.
  static void setLevel(int level, int passScore, int passReward) {
    SingleLevelState* single = SingleLevelState::sharedSingleLevel();
    single->m_currentLevel = level;
    single->m_passScore = passScore;
    single->m_passReward = passReward;
    GameInfoTestAccess::levelInfo().passScore = passScore;
    GameInfoTestAccess::levelInfo().passReward = passReward;
  }
};

/// A fresh engine on the endless level (built in, so no data files are read),
/// with no side tasks and the default random source restored afterwards.
class BoardTest : public ::testing::Test {
 protected:
  using Access = GameStateTestAccess;

  void SetUp() override {
    // Must come before create(), which hands the shared level to the new engine and initialises
    // it.
    selectLevel(GameInfo::kEndlessLevel);
    m_state = Access::create();
  }

  // The random source belongs to the process and not to the engine, so a script set by one test
  // would otherwise go on into the next.
  void TearDown() override { engine::setRandomSource({}); }

  static void selectLevel(int level) {
    SingleLevelState* single = SingleLevelState::sharedSingleLevel();
    single->setCurrentLevel(level);
    // Done after the level is chosen, so that tasks which came with it are removed too. Tests that
    // want tasks add them afterwards with setTasks.
    single->cleanTask();
  }

  GameState& state() { return *m_state; }
  PlayerState& player() { return *m_state->getPlayerState(); }

  void setBoard(const std::string& picture) { Access::setBoard(state(), picture); }
  std::string board() { return Access::board(state()); }
  std::string workingBoard() { return Access::workingBoard(state()); }
  // Sets the unit that the next judgement places, so a test does not depend on the random draw.
  void setHand(UnitType unit) { Access::hand(state()) = unit; }

  /// Judges and commits a placement as the game screen does on the confirming tap.
  void judgeAndCommit(int x, int y) {
    // Judging has to come first and for the same cell, since makeMove commits what was judged. On
    // a null result the assertion leaves this helper before makeMove, but the calling test goes on
    // with its next line.
    ASSERT_NE(state().judgeCurrentMove(x, y), nullptr);
    state().makeMove(x, y);
  }

  // Text form of the last judgement, for comparing with expected lines. It says something about a
  // move only after judgeCurrentMove has run on this engine.
  std::vector<std::string> records() { return boardtest::describeRecords(Access::judgeResult(state())); }
  std::string deadEnemies() { return boardtest::describePoints(Access::judgeResult(state()).deadEnemies); }

 private:
  std::unique_ptr<GameState> m_state;
};

using boardtest::normalised;
