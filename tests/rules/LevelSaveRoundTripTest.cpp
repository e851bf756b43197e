// Saving a level and starting the app again gives back the game exactly:
// seeded games are played to a random point through the real store, saved,
// and restored by a freshly started engine; the restored game must equal the
// original and, fed the same random numbers, play on exactly as it does.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "persist/SharedPreferences.h"
#include "rules/LevelStoreFixture.h"

namespace {

constexpr int kRuns = 48;
// A random player soon fills the crowded start boards of the later levels, so
// games are saved within their first 40 moves.
constexpr int kMostMovesBeforeSaving = 40;
constexpr int kMovesAfterSaving = 25;
constexpr int kCoinsOfAJewelBox = 30;

std::string describe(const std::map<int, Task>& tasks) {
  std::string text;
  for (const auto& [type, task] : tasks) {
    text += " " + std::to_string(type) + ":" + std::to_string(task.unitType) + "/" + std::to_string(task.needNum) +
            "/" + std::to_string(task.rewardGold);
  }
  return text;
}

template <typename Map>
std::string describeCounts(const Map& counts) {
  std::string text;
  for (const auto& [key, value] : counts) text += " " + std::to_string(key) + "=" + std::to_string(value);
  return text;
}

/// Everything of the running level that outlives a restart, one item a line,
/// so that a difference shows as the line that differs.
std::string capture(GameState& engine) {
  using Access = GameStateTestAccess;
  const PlayerState& player = *engine.getPlayerState();
  const SingleLevelState& single = *SingleLevelState::sharedSingleLevel();
  std::ostringstream text;
  text << Access::board(engine);
  text << "hand " << engine.getNewUnit() << ", storage " << engine.getLockerUnit() << ", presets "
       << Access::presets(engine).size() << '\n';
  text << "score " << player.getScore() << ", power " << player.getPower() << ", gold " << player.getGold()
       << ", strength " << player.getStrength() << ", clock " << engine.getGameTime() << '\n';
  text << "moves " << engine.getMoveNum() << ", generals " << Access::generalNum(engine) << " ["
       << boardtest::describePoints(Access::generals(engine)) << "], taoists " << Access::taoistNum(engine) << " ["
       << boardtest::describePoints(Access::taoists(engine)) << "]\n";
  text << "tool divisors " << Access::toolChance8(engine) << " " << Access::toolChance3(engine) << '\n';
  text << "tasks";
  for (int type : single.getCurrentLevelTask()) text << " " << type;
  text << " |" << describe(single.getCurrentLevelTaskInfo()) << " |"
       << describeCounts(single.getCurrentLevelTaskState()) << '\n';
  text << "best " << single.getCurrentLevelMaxScore() << ", unlocked " << single.getFinishedLevel() << '\n';
  text << "achievements" << describeCounts(Access::achievements(engine)) << '\n';
  return text.str();
}

/// Plays as a player tapping at random would, through the touch codes the
/// game screen reacts to, and writes down everything the rules answer.
class RandomPlayer {
 public:
  explicit RandomPlayer(unsigned seed) : m_pick(seed) {}

  /// One action; false when it ended the level.
  bool play(GameState& engine, std::string& transcript) {
    const UnitType hand = engine.getNewUnit();
    const int roll = pick(100);
    if (roll < 5) return exchange(engine, transcript);
    if (roll < 10 && openJewelBox(engine, transcript)) return true;
    if (hand == UNIT_HAMMER) {
      const std::vector<MapPoint> targets = cells(engine, [](UnitType unit) { return isToolTarget(unit); });
      if (targets.empty()) return exchange(engine, transcript);
      const MapPoint target = targets[pick(targets.size())];
      tap(engine, target, transcript);
      return commit(engine, target, transcript);
    }
    if (hand == UNIT_STAFF) {
      const std::vector<MapPoint> units = cells(engine, [](UnitType unit) { return isToolTarget(unit); });
      if (units.empty()) return exchange(engine, transcript);
      tap(engine, units[pick(units.size())], transcript);
      const std::vector<MapPoint> free = cells(engine, [](UnitType unit) { return unit == UNIT_EMPTY; });
      const MapPoint target = free[pick(free.size())];
      if (tap(engine, target, transcript) == GameState::TOUCH_STAFF_TARGET) judge(engine, target, transcript);
      return commit(engine, target, transcript);
    }
    const std::vector<MapPoint> free = cells(engine, [](UnitType unit) { return unit == UNIT_EMPTY; });
    const MapPoint target = free[pick(free.size())];
    tap(engine, target, transcript);
    judge(engine, target, transcript);
    return commit(engine, target, transcript);
  }

 private:
  static bool isToolTarget(UnitType unit) {
    return unit != UNIT_EMPTY && unit != UNIT_LOCKER && unit != UNIT_REMAINS_4 && unit != UNIT_REMAINS_5;
  }

  size_t pick(size_t below) { return static_cast<size_t>(m_pick() % below); }

  static std::vector<MapPoint> cells(const GameState& engine, const std::function<bool(UnitType)>& wanted) {
    std::vector<MapPoint> found;
    for (int x = 0; x < GameState::kBoardSize; ++x) {
      for (int y = 0; y < GameState::kBoardSize; ++y) {
        if (wanted(GameStateTestAccess::cell(engine, x, y))) found.emplace_back(x, y);
      }
    }
    return found;
  }

  static int tap(GameState& engine, const MapPoint& cell, std::string& transcript) {
    const int code = engine.veiwTouchState(cell);
    transcript += "tap " + std::to_string(cell.x) + "," + std::to_string(cell.y) + " -> " + std::to_string(code) + "\n";
    return code;
  }

  static void judge(GameState& engine, const MapPoint& cell, std::string& transcript) {
    const JudgeResult* result = engine.judgeCurrentMove(cell.x, cell.y);
    if (result == nullptr) {
      transcript += "no judgement\n";
      return;
    }
    for (const std::string& record : boardtest::describeRecords(*result)) transcript += "  " + record + "\n";
    transcript += "  dead [" + boardtest::describePoints(result->deadEnemies) + "], over " +
                  std::to_string(result->gameOver) + ", gains " + std::to_string(engine.getMoveScore()) + "/" +
                  std::to_string(engine.getMoveGold()) + "/" + std::to_string(engine.getMovePower()) + "\n";
  }

  /// The confirming tap and what the game screen does after it.
  bool commit(GameState& engine, const MapPoint& cell, std::string& transcript) {
    const int code = tap(engine, cell, transcript);
    if (code != GameState::TOUCH_NORMAL_CONFIRM && code != GameState::TOUCH_HAMMER_CONFIRM &&
        code != GameState::TOUCH_STAFF_CONFIRM) {
      return true;
    }
    judge(engine, cell, transcript);
    const JudgeResult& result = GameStateTestAccess::judgeResult(engine);
    const bool jewelBox = !result.levelUpUnits.empty() && result.levelUpUnits.front().result == UNIT_JEWEL_BOX;
    engine.makeMove(cell.x, cell.y);
    const int over = engine.isGameOver();
    const UnitType achievement = engine.judgeifAchievement();
    transcript += "over " + std::to_string(over) + ", achievement " + std::to_string(achievement) + "\n";
    if (jewelBox) {
      for (int coin = 0; coin < kCoinsOfAJewelBox; ++coin) engine.addGold();
    } else {
      enemyTurn("generals", engine.enemyGeneralMove(), transcript);
      enemyTurn("taoists", engine.enemyTaoistMove(), transcript);
    }
    transcript += capture(engine);
    return over == 0;
  }

  static void enemyTurn(const char* kind, const EnemyMoveList* moves, std::string& transcript) {
    transcript += kind;
    if (moves != nullptr) {
      transcript +=
          " [" + boardtest::describePoints(moves->from) + "] -> [" + boardtest::describePoints(moves->to) + "]";
    }
    transcript += "\n";
  }

  bool exchange(GameState& engine, std::string& transcript) {
    tap(engine, GameState::kLockerPoint, transcript);
    if (tap(engine, GameState::kLockerPoint, transcript) == GameState::TOUCH_LOCKER_CONFIRM) {
      transcript += "hand now " + std::to_string(engine.exchangeUnit(engine.getNewUnit())) + "\n";
    }
    return true;
  }

  bool openJewelBox(GameState& engine, std::string& transcript) {
    const std::vector<MapPoint> boxes =
        cells(engine, [](UnitType unit) { return unit == UNIT_REMAINS_4 || unit == UNIT_REMAINS_5; });
    if (boxes.empty()) return false;
    const MapPoint box = boxes[pick(boxes.size())];
    tap(engine, box, transcript);
    if (tap(engine, box, transcript) != GameState::TOUCH_JEWEL_BOX_CONFIRM) return true;
    const int coins = GameStateTestAccess::cell(engine, box.x, box.y) == UNIT_REMAINS_4 ? 10 : 15;
    engine.makeMove(box.x, box.y);
    for (int coin = 0; coin < coins; ++coin) engine.addGold();
    transcript += capture(engine);
    return true;
  }

  std::mt19937 m_pick;
};

/// A random source whose state can be copied, so that two games can be fed
/// the same numbers from the same point on.
class CopyableRandom {
 public:
  explicit CopyableRandom(unsigned seed) : m_numbers(seed) {}
  void install() {
    engine::setRandomSource([this] { return static_cast<long>(m_numbers() & 0x7fffffff); });
  }

 private:
  std::mt19937 m_numbers;
};

/// What `moves` further actions of `player` do to `engine`, with `numbers`.
std::string playOn(GameState& engine, RandomPlayer player, CopyableRandom numbers, int moves) {
  numbers.install();
  std::string transcript;
  for (int move = 0; move < moves && player.play(engine, transcript); ++move) {
  }
  engine::setRandomSource({});
  return transcript;
}

void sortInRowOrder(std::list<MapPoint>& enemies) {
  enemies.sort([](const MapPoint& a, const MapPoint& b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
}

using LevelSaveRoundTripTest = LevelStoreTest;

TEST_F(LevelSaveRoundTripTest, ARestoredGameIsTheSavedGameAndPlaysOnAlike) {
  int checked = 0;
  for (int run = 0; run < kRuns; ++run) {
    const unsigned seed = 1000 + static_cast<unsigned>(run);
    const int level = 2 + run % 26;
    SCOPED_TRACE("run " + std::to_string(run) + ": level " + std::to_string(level) + ", seed " + std::to_string(seed));
    ASSERT_TRUE(kob::SharedPreferences::remove(LevelRecord::key(level)));

    const std::unique_ptr<GameState> originalEngine = Access::create();
    GameState& original = *originalEngine;
    original.getPlayerState()->setStrength(400);
    engine::seedRandom(seed);
    startLevel(original, level);
    RandomPlayer player(seed);
    std::string ignored;
    const int moves = static_cast<int>(seed % kMostMovesBeforeSaving);
    bool running = true;
    for (int move = 0; move < moves && running; ++move) running = player.play(original, ignored);
    // A game at score 0 is no game in progress: the level starts afresh.
    if (!running || original.getPlayerState()->getScore() == 0) continue;

    // The record keeps no arrival order of the enemies; a restored game lists
    // them in row order, so the original is compared (and plays on) that way.
    sortInRowOrder(Access::generals(original));
    sortInRowOrder(Access::taoists(original));
    original.saveAchievementInfo();
    original.saveCurrentLevelInfo();
    const std::string saved = capture(original);
    const std::string originalGoesOn = playOn(original, player, CopyableRandom(seed), kMovesAfterSaving);

    GameState& restored = restart(level);
    EXPECT_EQ(capture(restored), saved);
    EXPECT_EQ(playOn(restored, player, CopyableRandom(seed), kMovesAfterSaving), originalGoesOn);
    if (HasFailure()) return;
    ++checked;
  }
  EXPECT_GE(checked, kRuns * 3 / 4) << "most games are still running at the point they are saved";
}

}  // namespace
