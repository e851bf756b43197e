// The side tasks of a level: what each move does to their progress, how new
// tasks are drawn from task.ini, and claiming and replacing them.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "data/TempResources.h"
#include "rules/BoardFixture.h"

namespace {

using Slot = SingleLevelStateTestAccess::SlotTask;

constexpr int kStoryLevel = 5;

// Placing 11 at (2,2) merges three 11s into a 12, which merges with two 12s
// into a 13: one record, unit 11, two merge steps of three cells each.
const char* const kChainBoard = R"(
   L  .  .  .  .  .
   .  .  .  .  .  .
   .  . 12  .  .  .
   . 11  . 12  .  .
   .  . 11  .  .  .
   .  .  .  .  .  . )";

// Placing 11 at (2,2) merges four 11s at once.
const char* const kFourBoard = R"(
   L  .  .  .  .  .
   .  .  .  .  .  .
   .  . 11  .  .  .
   . 11  . 11  .  .
   .  .  .  .  .  .
   .  .  .  .  .  . )";

// Two 13s stand apart; placing 11 at (5,0) merges nothing.
const char* const kTwoThirteens = R"(
   L  .  .  .  .  .
   . 13  .  .  .  .
   .  .  .  .  .  .
   .  .  .  . 13  .
   .  .  .  .  .  .
   .  .  .  .  .  . )";

// Every cell but (3,3) is taken. A Taoist put there fills the board: every
// enemy becomes a grave, and the Taoists at (0,3) and (5,0) each merge with
// the two graves beside them into a 22, in two records after the first.
const char* const kBurialBoard = R"(
   L 13 14 13 14 13
  14 13 14 13 14 13
   T 21 14  . 14 13
  21 13 14 13 14 13
  14 13 14 13 14 21
  13 14 13 14 21  T )";

struct CheckCase {
  const char* name;
  const char* board;
  UnitType hand;
  MapPoint at;
  Slot task;
  int progressAfter;
};

class SingleLevelStateTaskTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    SingleLevelStateTestAccess::currentLevel() = kStoryLevel;
  }
  void TearDown() override {
    SingleLevelState::sharedSingleLevel()->cleanTask();
    BoardTest::TearDown();
  }

  void check(const CheckCase& c) {
    SCOPED_TRACE(c.name);
    setBoard(c.board);
    setHand(c.hand);
    SingleLevelStateTestAccess::setTasks({c.task});
    judgeAndCommit(c.at.x, c.at.y);
    EXPECT_EQ(SingleLevelStateTestAccess::progress(c.task.type), c.progressAfter);
  }
};

TEST_F(SingleLevelStateTaskTest, EachTypeCountsAsItsRuleSays) {
  const CheckCase cases[] = {
      // Type 1 counts every unit of its kind a move makes, over the level.
      {"a chain makes one 13", kChainBoard, UNIT_MAIN_1, {2, 2}, {1, {13, 5, 10}, 2}, 3},
      {"and one 12 on the way", kChainBoard, UNIT_MAIN_1, {2, 2}, {1, {12, 1, 10}, 0}, -1},
      {"the placed unit itself is not made", kChainBoard, UNIT_MAIN_1, {2, 2}, {1, {11, 1, 10}, 0}, 0},
      // Type 2 counts the board after the move, units that were there included.
      {"13s already on the board count", kTwoThirteens, UNIT_MAIN_1, {5, 0}, {2, {13, 2, 10}, 0}, -1},
      {"below the goal the count shows", kTwoThirteens, UNIT_MAIN_1, {5, 0}, {2, {13, 3, 10}, 0}, 2},
      {"the count can go down", kChainBoard, UNIT_MAIN_1, {2, 2}, {2, {12, 3, 10}, 2}, 0},
      // Type 3 wants one big merge of its unit.
      {"four 11s at once", kFourBoard, UNIT_MAIN_1, {2, 2}, {3, {11, 4, 10}, 0}, -1},
      {"a merge of three is too small", kChainBoard, UNIT_MAIN_1, {2, 2}, {3, {11, 4, 10}, 3}, 3},
      {"the 12s of a chain are a merge of 12s", kChainBoard, UNIT_MAIN_1, {2, 2}, {3, {12, 3, 10}, 0}, -1},
      // Type 4 wants exactly so many steps from a placed unit of its kind.
      {"two steps from a placed 11", kChainBoard, UNIT_MAIN_1, {2, 2}, {4, {11, 2, 10}, 0}, -1},
      {"more steps than asked show", kChainBoard, UNIT_MAIN_1, {2, 2}, {4, {11, 1, 10}, 0}, 2},
      {"another placed unit leaves it", kChainBoard, UNIT_MAIN_1, {2, 2}, {4, {12, 1, 10}, 1}, 1},
      // Done and claimed tasks are not judged again.
      {"a done task stays done", kTwoThirteens, UNIT_MAIN_1, {5, 0}, {2, {13, 9, 10}, -1}, -1},
      {"a claimed task stays claimed", kTwoThirteens, UNIT_MAIN_1, {5, 0}, {2, {13, 2, 10}, -2}, -2},
  };
  for (const CheckCase& c : cases) check(c);
}

TEST_F(SingleLevelStateTaskTest, TwoUnitsMadeInOneMoveLeaveAReachedGoalDone) {
  const CheckCase cases[] = {
      {"goal reached at the first 22", kBurialBoard, UNIT_TAOIST, {3, 3}, {1, {22, 1, 10}, 0}, -1},
      {"goal reached at the second 22", kBurialBoard, UNIT_TAOIST, {3, 3}, {1, {22, 2, 10}, 0}, -1},
      {"goal not reached", kBurialBoard, UNIT_TAOIST, {3, 3}, {1, {22, 3, 10}, 0}, 2},
  };
  for (const CheckCase& c : cases) check(c);
}

TEST_F(SingleLevelStateTaskTest, ATwoMoveMergeOfThreeIsNoMergeOfSix) {
  SingleLevelStateTestAccess::setTasks({{3, {11, 4, 10}, 0}});
  setBoard(R"(
     L  .  .  .  .  .
     .  .  .  .  .  .
     . 11  .  .  .  .
     . 11  .  . 11  .
     .  .  .  . 11  .
     .  .  .  .  .  . )");
  setHand(UNIT_MAIN_1);
  judgeAndCommit(1, 1);
  setHand(UNIT_MAIN_1);
  judgeAndCommit(4, 3);
  EXPECT_EQ(SingleLevelStateTestAccess::progress(3), 3);
}

/// task.ini for the draws: unit 11 + type, need = variant, and a reward that
/// spells section, type and variant (section 2, type 1, variant 31: 2131).
std::string drawTestTasks() {
  std::string text = "\xEF\xBB\xBF";
  const int variants[2][4] = {{30, 30, 18, 11}, {31, 35, 18, 11}};
  for (int section = 1; section <= 2; ++section) {
    text += "[" + std::to_string(section) + "]\r\n";
    for (int type = 1; type <= 4; ++type) {
      for (int n = 1; n <= variants[section - 1][type - 1]; ++n) {
        auto line = [&](char field, int value) {
          text += std::to_string(type) + "_" + field + std::to_string(n) + "=" + std::to_string(value) + "\r\n";
        };
        line('U', 11 + type);
        line('N', n);
        line('W', section * 1000 + type * 100 + n);
      }
    }
  }
  return text;
}

struct DrawnTask {
  int type;
  int unit;
  int need;
  int reward;
  int progress;
  bool operator==(const DrawnTask& other) const {
    return type == other.type && unit == other.unit && need == other.need && reward == other.reward &&
           progress == other.progress;
  }
};

void PrintTo(const DrawnTask& task, std::ostream* out) {
  *out << "{type " << task.type << ", unit " << task.unit << ", need " << task.need << ", reward " << task.reward
       << ", progress " << task.progress << "}";
}

std::vector<DrawnTask> levelTasks() {
  const SingleLevelState* single = SingleLevelState::sharedSingleLevel();
  std::vector<DrawnTask> tasks;
  for (int type : single->getCurrentLevelTask()) {
    const Task& task = single->getCurrentLevelTaskInfo().at(type);
    tasks.push_back({type, task.unitType, task.needNum, task.rewardGold, single->getCurrentLevelTaskState().at(type)});
  }
  return tasks;
}

class SingleLevelStateDrawTest : public SingleLevelStateTaskTest {
 protected:
  void SetUp() override {
    // The game data is loaded (by the level choice) before the search path
    // narrows to the folder with the test's task.ini.
    SingleLevelStateTaskTest::SetUp();
    m_resources.emplace();
    m_resources->write("task.ini", drawTestTasks());
  }
  void TearDown() override {
    m_resources.reset();
    SingleLevelStateTaskTest::TearDown();
  }

  std::optional<TempResources> m_resources;
};

TEST_F(SingleLevelStateDrawTest, StoryLevelDrawsThreeTypesFromSectionOne) {
  setBoard(R"(
     L  .  .  .  .  .
     . 13  .  .  .  .
     .  .  .  .  .  .
     .  .  .  . 13  .
     .  .  .  .  .  .
     . 14  .  .  .  . )");
  {
    // Type 3 is left out (2 mod 4 + 1); variants 30 mod 30 + 1, 4 + 1 and
    // 21 mod 11 + 1. A task about units on the board starts at their count.
    ScriptedRandom draws{2, 30, 4, 21};
    SingleLevelState::sharedSingleLevel()->setCurrentLevelTask(state());
    EXPECT_EQ(levelTasks(), (std::vector<DrawnTask>{
                                {1, 12, 1, 1101, 0},
                                {2, 13, 5, 1205, 2},
                                {4, 15, 11, 1411, 0},
                            }));
    EXPECT_EQ(draws.remaining(), 0);
  }
  ScriptedRandom draws{0, 0, 0, 0};
  SingleLevelState::sharedSingleLevel()->setCurrentLevelTask(state());
  EXPECT_EQ(levelTasks(), (std::vector<DrawnTask>{
                              {2, 13, 1, 1201, 2},
                              {3, 14, 1, 1301, 0},
                              {4, 15, 1, 1401, 0},
                          }));
}

TEST_F(SingleLevelStateDrawTest, EndlessLevelDrawsFromSectionTwoWithItsOwnRanges) {
  SingleLevelStateTestAccess::currentLevel() = GameInfo::kEndlessLevel;
  setBoard(boardtest::pictureWithFreeCells(35));
  ScriptedRandom draws{3, 30, 34, 17};
  SingleLevelState::sharedSingleLevel()->setCurrentLevelTask(state());
  EXPECT_EQ(levelTasks(), (std::vector<DrawnTask>{
                              {1, 12, 31, 2131, 0},
                              {2, 13, 35, 2235, 0},
                              {3, 14, 18, 2318, 0},
                          }));
}

TEST_F(SingleLevelStateDrawTest, TheTutorialHasNoTasks) {
  SingleLevelStateTestAccess::currentLevel() = SingleLevelState::kTutorialLevel;
  SingleLevelStateTestAccess::setTasks({{1, {12, 3, 10}, 0}});
  ScriptedRandom none;
  SingleLevelState::sharedSingleLevel()->setCurrentLevelTask(state());
  EXPECT_TRUE(levelTasks().empty());
}

TEST_F(SingleLevelStateDrawTest, AReplacedTaskKeepsItsSlotAndComesFromTheEndlessVariants) {
  setBoard(boardtest::pictureWithFreeCells(35));
  SingleLevelStateTestAccess::setTasks({{4, {11, 2, 10}, -1}, {1, {12, 3, 10}, -1}, {3, {11, 4, 10}, 0}});
  SingleLevelState* single = SingleLevelState::sharedSingleLevel();
  {
    // Types 1 and 2 come from section 2 in any level, with its 31 variants.
    ScriptedRandom draws{30};
    single->finishTask(1, state());
  }
  {
    // Types 3 and 4 come from section 1.
    ScriptedRandom draws{10};
    single->finishTask(4, state());
  }
  EXPECT_EQ(levelTasks(), (std::vector<DrawnTask>{
                              {4, 15, 11, 1411, 0},
                              {1, 12, 31, 2131, 0},
                              {3, 11, 4, 10, 0},
                          }));
  ScriptedRandom none;
  single->finishTask(2, state());
  single->finishTask(7, state());
  EXPECT_EQ(levelTasks().size(), 3u) << "a type the level does not have is not drawn";
}

TEST_F(SingleLevelStateTaskTest, ARewardIsPaidOnceAndOnlyForADoneTask) {
  PlayerState& wallet = player();
  wallet.setGold(100);
  SingleLevelStateTestAccess::setTasks({{1, {12, 3, 40}, -1}, {2, {13, 3, 70}, 1}});
  SingleLevelState* single = SingleLevelState::sharedSingleLevel();
  single->getReward(2, wallet);
  single->getReward(1, wallet);
  single->getReward(1, wallet);
  single->getReward(4, wallet);
  EXPECT_EQ(wallet.getGold(), 140);
  EXPECT_EQ(SingleLevelStateTestAccess::progress(1), SingleLevelState::kTaskRewarded);
  EXPECT_EQ(SingleLevelStateTestAccess::progress(2), 1);
}

}  // namespace
