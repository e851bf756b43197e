// Counting the units a committed move made, and telling when one of them
// reaches an achievement level.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "data/TempResources.h"
#include "rules/BoardFixture.h"

namespace {

/// Every achievement unit needs 10, 20 and 30 units for its three levels.
std::string tenTwentyThirty() {
  std::string text = "\xEF\xBB\xBF";
  for (UnitType unit : GameInfo::kAchievementUnits) {
    text += "[" + std::to_string(unit) + "]\r\nan1=10\r\nan2=20\r\nan3=30\r\n";
  }
  return text;
}

struct AchievementCase {
  const char* name;
  const char* board;
  UnitType hand;
  MapPoint at;
  std::map<UnitType, int> before;
  std::map<UnitType, int> after;  ///< only the units whose count changes
  UnitType reached;
};

class GameStateAchievementTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    {
      TempResources resources;
      resources.write("achievement.ini", tenTwentyThirty());
      GameInfo::shareGameInfo()->readAchievementInfo();
    }
  }
  void TearDown() override {
    // Back to the shipped thresholds for the tests that follow.
    GameInfo::shareGameInfo()->readAchievementInfo();
    BoardTest::TearDown();
  }

  void check(const AchievementCase& c) {
    SCOPED_TRACE(c.name);
    const std::unique_ptr<GameState> freshEngine = Access::create();
    GameState& fresh = *freshEngine;
    Access::setBoard(fresh, c.board);
    Access::hand(fresh) = c.hand;
    std::map<UnitType, int>& counts = Access::achievements(fresh);
    for (auto& [unit, count] : counts) count = 0;
    for (const auto& [unit, count] : c.before) counts[unit] = count;
    std::map<UnitType, int> expected = counts;
    for (const auto& [unit, count] : c.after) expected[unit] = count;

    ASSERT_NE(fresh.judgeCurrentMove(c.at.x, c.at.y), nullptr);
    fresh.makeMove(c.at.x, c.at.y);
    EXPECT_EQ(fresh.judgeifAchievement(), c.reached);
    EXPECT_EQ(counts, expected);
  }
};

// Placing 11 at (2,2) makes a 12 and then a 13.
const char* const kChainBoard = R"(
   L  .  .  .  .  .
   .  .  .  .  .  .
   .  . 12  .  .  .
   . 11  . 12  .  .
   .  . 11  .  .  .
   .  .  .  .  .  . )";

// (2,2) is walled in between two graves: a General put there is trapped at
// once and its grave merges with them.
const char* const kGravePocket = R"(
   L  .  .  .  .  .
   .  .  .  .  .  .
   .  . 13  .  .  .
   . 21  . 21  .  .
   .  . 13  .  .  .
   .  .  .  .  .  . )";

// Every cell but (3,3) is taken; a Taoist there buries the two Taoists, and
// each of their graves merges into a 22 in a record of its own.
const char* const kBurialBoard = R"(
   L 13 14 13 14 13
  14 13 14 13 14 13
   T 21 14  . 14 13
  21 13 14 13 14 13
  14 13 14 13 14 21
  13 14 13 14 21  T )";

TEST_F(GameStateAchievementTest, EveryUnitAMoveMadeCountsOnce) {
  const AchievementCase cases[] = {
      {"a chain from 11 makes one 12 and one 13", kChainBoard, UNIT_MAIN_1, {2, 2},
       {{UNIT_MAIN_2, 3}, {UNIT_MAIN_3, 4}}, {{UNIT_MAIN_2, 4}, {UNIT_MAIN_3, 5}}, UNIT_EMPTY},
      {"a placement that merges nothing makes nothing", kChainBoard, UNIT_MAIN_3, {5, 0}, {}, {}, UNIT_EMPTY},
      {"a trapped General counts as a grave", kGravePocket, UNIT_GENERAL, {2, 2}, {}, {{UNIT_REMAINS_2, 1}},
       UNIT_EMPTY},
      {"a second stone stands on the remains ladder", R"(
         L  .  .  .  .  .
         .  .  .  .  .  .
         .  . 32  .  .  .
         . 32  .  .  .  .
         .  .  .  .  .  .
         .  .  .  .  .  . )",
       UNIT_STONE_2, {2, 2}, {}, {{UNIT_REMAINS_3, 1}}, UNIT_EMPTY},
      {"graves merged elsewhere count from 22", kBurialBoard, UNIT_TAOIST, {3, 3}, {}, {{UNIT_REMAINS_2, 2}},
       UNIT_EMPTY},
  };
  for (const AchievementCase& c : cases) check(c);
}

TEST_F(GameStateAchievementTest, TheUnitReachingALevelIsReported) {
  const AchievementCase cases[] = {
      {"the tenth 12 reaches level 1", kChainBoard, UNIT_MAIN_1, {2, 2}, {{UNIT_MAIN_2, 9}},
       {{UNIT_MAIN_2, 10}, {UNIT_MAIN_3, 1}}, UNIT_MAIN_2},
      {"the twentieth reaches level 2", kChainBoard, UNIT_MAIN_1, {2, 2}, {{UNIT_MAIN_2, 19}},
       {{UNIT_MAIN_2, 20}, {UNIT_MAIN_3, 1}}, UNIT_MAIN_2},
      {"between the levels nothing", kChainBoard, UNIT_MAIN_1, {2, 2}, {{UNIT_MAIN_2, 10}},
       {{UNIT_MAIN_2, 11}, {UNIT_MAIN_3, 1}}, UNIT_EMPTY},
      {"level 3 raises no notice", kChainBoard, UNIT_MAIN_1, {2, 2}, {{UNIT_MAIN_2, 29}},
       {{UNIT_MAIN_2, 30}, {UNIT_MAIN_3, 1}}, UNIT_EMPTY},
      {"the later of two wins", kChainBoard, UNIT_MAIN_1, {2, 2}, {{UNIT_MAIN_2, 9}, {UNIT_MAIN_3, 19}},
       {{UNIT_MAIN_2, 10}, {UNIT_MAIN_3, 20}}, UNIT_MAIN_3},
      {"graves count towards their level too", kBurialBoard, UNIT_TAOIST, {3, 3}, {{UNIT_REMAINS_2, 8}},
       {{UNIT_REMAINS_2, 10}}, UNIT_REMAINS_2},
  };
  for (const AchievementCase& c : cases) check(c);
}

}  // namespace
