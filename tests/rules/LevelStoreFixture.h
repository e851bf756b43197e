#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "JvmFixture.h"
#include "persist/LevelRecord.h"
#include "persist/sgpgz.h"
#include "rules/BoardFixture.h"

/// The rules against the real store of a fresh preference folder: the engine
/// starts up in it as the app does (first run, profile, achievements, the
/// endless level's record), and the level is chosen as the level map does.
class LevelStoreTest : public kobtest::JvmTest {
 protected:
  using Access = GameStateTestAccess;
  static constexpr int kStoryLevel = 5;

  void SetUp() override {
    JvmTest::SetUp();
    m_state = Access::create();
  }
  void TearDown() override {
    engine::setRandomSource({});
    SingleLevelState::sharedSingleLevel()->cleanTask();
    JvmTest::TearDown();
  }

  GameState& state() { return *m_state; }
  PlayerState& player() { return *m_state->getPlayerState(); }

  /// Starts `level` on `engine` as the game screen does: choose, reset, restore.
  static void startLevel(GameState& engine, int level) {
    SingleLevelState::sharedSingleLevel()->setCurrentLevel(level);
    engine.reset();
    engine.readCurrentLevelInfo();
  }

  /// Quitting and starting the app again: a new engine reads the profile and
  /// the achievements from the store, and the level starts anew. The engine
  /// lives as long as the test.
  GameState& restart(int level) {
    m_restarted.push_back(Access::create());
    startLevel(*m_restarted.back(), level);
    return *m_restarted.back();
  }

  static std::string recordValue(const std::string& key) {
    std::string value;
    EXPECT_TRUE(sgpgz::KobGetStringByDecipher(key, value));
    return value;
  }
  static std::vector<int> levelFields(int level) { return LevelRecord::numbers(recordValue(LevelRecord::key(level))); }
  static int userField(int index) {
    int value = 0;
    sgpgz::GetIntByKey("User", index, value);
    return value;
  }

  /// Stores `fields` as the signed record of `level`, field texts as given.
  static void storeLevelFields(int level, const std::vector<std::string>& fields) {
    std::string value = sgpgz::joinFields(fields);
    ASSERT_TRUE(sgpgz::KobPutStringByEncrypt(LevelRecord::key(level), value));
  }
  static void storeLevelNumbers(int level, const std::vector<int>& numbers) {
    std::vector<std::string> fields;
    for (int number : numbers) fields.push_back(std::to_string(number));
    storeLevelFields(level, fields);
  }

  /// The board cells of a level record's numbers, drawn as a picture.
  static std::string recordBoard(const std::vector<int>& fields) {
    boardtest::Cells cells{};
    for (int x = 0; x < GameState::kBoardSize; ++x) {
      for (int y = 0; y < GameState::kBoardSize; ++y) {
        cells[x][y] = static_cast<UnitType>(fields[LevelRecord::kFirstCell + x * GameState::kBoardSize + y]);
      }
    }
    return boardtest::drawBoard(cells);
  }

  /// Log lines that mention the record of `level`.
  std::vector<std::string> levelLogLines(int level) const {
    std::vector<std::string> lines;
    const std::string mention = "Level" + std::to_string(level) + " record:";
    for (const std::string& line : logLines()) {
      if (line.find(mention) != std::string::npos) lines.push_back(line);
    }
    return lines;
  }

 private:
  std::unique_ptr<GameState> m_state;
  std::vector<std::unique_ptr<GameState>> m_restarted;
};
