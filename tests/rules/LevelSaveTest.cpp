// The running level in its "Level%d" record and the profile fields a save
// writes, through the real store.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Clock.h"
#include "persist/UserRecord.h"
#include "rules/LevelStoreFixture.h"

namespace {

using Slot = SingleLevelStateTestAccess::SlotTask;

// Generals at (1,0), (2,3) and (4,4), a Taoist at (4,0).
const char* const kSavedBoard = R"(
   L 12  .  .  .  .
   .  .  . 13  G  .
   . 21  G  .  .  .
   .  .  .  .  .  .
   . 11  .  .  .  .
   .  G 11 31  T  . )";

/// Puts the game of kSavedBoard, with everything a save keeps, on `engine`.
void setSavedGame(GameState& engine) {
  // Columns of the picture are x and rows count up from the bottom as y, so the G in the last row,
  // second column, is the general at (1,0). The enemy lists set below must name the same cells as
  // the G and T marks.
  GameStateTestAccess::setBoard(engine, kSavedBoard);
  // Arrival order, which the record does not keep.
  GameStateTestAccess::generals(engine) = {{4, 4}, {1, 0}, {2, 3}};
  GameStateTestAccess::taoists(engine) = {{4, 0}};
  GameStateTestAccess::hand(engine) = UNIT_MAIN_3;
  GameStateTestAccess::lockerUnit(engine) = UNIT_TAOIST;
  // The count is larger than the three generals on the board, and the Taoist count of 2 is larger
  // than the one Taoist. The differences, 5 - 3 = 2 and 2 - 1 = 1, are the trapped numbers
  // expected after a restart.
  GameStateTestAccess::generalNum(engine) = 5;
  GameStateTestAccess::taoistNum(engine) = 2;
  GameStateTestAccess::moveNum(engine) = 12;
  GameStateTestAccess::toolChance8(engine) = 8;
  GameStateTestAccess::toolChance3(engine) = 2;
  PlayerState& player = *engine.getPlayerState();
  // The player values all differ from each other, so a save or load that mixes up two fields shows
  // as a wrong number.
  player.setScore(777);
  player.setPower(33);
  player.setGold(1234);
  player.setStrength(150);
  engine.setGameTime(1650000000);
  // Each entry is the task type, then unit type, needed number and gold reward, then the task's
  // state. The types 2, 4, 1 are deliberately out of order, so a load that sorts them instead of
  // keeping the slots is noticed.
  SingleLevelStateTestAccess::setTasks({{2, {13, 4, 20}, 1}, {4, {11, 2, 10}, -1}, {1, {12, 6, 15}, -2}});
}

using LevelSaveTest = LevelStoreTest;

// The fixture has already started an engine by the time the body runs, so the record must exist
// without any level being played or saved.
TEST_F(LevelSaveTest, StartUpGivesTheEndlessLevelItsDefaultRecordOnce) {
  // A fresh record holds zeros for the game and board, six purchase allowances of 5, and -1 in the
  // task fields, meaning that no tasks are drawn yet.
  const std::string expected =
      "0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0"
      "|5|5|5|5|5|5|-1|-1|-1|-1|-1|-1|-1|-1|-1|-1|-1|-1|-1|-1|-1";
  EXPECT_EQ(recordValue("Level2"), expected);
  EXPECT_EQ(LevelRecord::defaultValue(), expected);

  ASSERT_TRUE(sgpgz::AlterData("Level2", LevelRecord::kBestScore, 4000));
  // The engine is dropped at once; only its start-up work matters here. If that wrote the default
  // record again, the 4000 would be back to 0.
  Access::create();
  EXPECT_EQ(levelFields(2)[LevelRecord::kBestScore], 4000) << "a later start keeps the record";
}

TEST_F(LevelSaveTest, ASavedGameComesBackAsItWasWithTheEnemiesInRowOrder) {
  // The unlocked level lives in the shared level state, not in the engine. It gets a recognisable
  // value so that its copy in the profile can be checked after the save.
  SingleLevelStateTestAccess::finishedLevel() = 9;
  startLevel(state(), kStoryLevel);
  setSavedGame(state());
  state().saveCurrentLevelInfo();

  const std::vector<int> fields = levelFields(kStoryLevel);
  EXPECT_EQ(recordBoard(fields), normalised(kSavedBoard));
  // The record opens with the two score fields, equal here because 777 is also the best so far,
  // then the general and Taoist counts, the unit in hand (13) and the unit in the locker (42).
  EXPECT_EQ(std::vector<int>(fields.begin(), fields.begin() + 6), (std::vector<int>{777, 777, 5, 2, 13, 42}));
  // Three task slots of five fields come first, in slot order: 2, 13, 4, 20, 1 is type 2 with unit
  // 13, 4 needed, 20 gold and state 1. The last four fields are moves 12, power 33 and the two
  // tool divisors 8 and 2.
  EXPECT_EQ(std::vector<int>(fields.begin() + LevelRecord::kFirstTask, fields.end()),
            (std::vector<int>{2, 13, 4, 20, 1, 4, 11, 2, 10, -1, 1, 12, 6, 15, -2, 12, 33, 8, 2}));
  // Gold, strength, the game time and the unlocked level belong to the profile rather than to one
  // level, so the same save has to reach the user record too.
  EXPECT_EQ(userField(UserRecord::kGold), 1234);
  EXPECT_EQ(userField(UserRecord::kStrength), 150);
  EXPECT_EQ(userField(UserRecord::kStrengthClock), 1650000000);
  EXPECT_EQ(userField(UserRecord::kFinishedLevel), 9);

  // The shared level state is not part of the engine, so tasks left in it could make the checks
  // below pass even if the record were never read.
  SingleLevelState::sharedSingleLevel()->cleanTask();
  GameState& back = restart(kStoryLevel);
  EXPECT_EQ(Access::board(back), normalised(kSavedBoard));
  EXPECT_EQ(back.getNewUnit(), UNIT_MAIN_3);
  EXPECT_EQ(back.getLockerUnit(), UNIT_TAOIST);
  EXPECT_EQ(back.getPlayerState()->getScore(), 777);
  EXPECT_EQ(back.getPlayerState()->getPower(), 33);
  EXPECT_EQ(back.getPlayerState()->getGold(), 1234);
  EXPECT_EQ(back.getPlayerState()->getStrength(), 150);
  EXPECT_EQ(back.getGameTime(), 1650000000);
  EXPECT_EQ(back.getMoveNum(), 12);
  EXPECT_EQ(Access::toolChance8(back), 8);
  EXPECT_EQ(Access::toolChance3(back), 2);
  // The lists are in row order, by x and then y, although the game was saved with (4,4) first.
  // Code that depends on arrival order can therefore behave differently after a restart.
  EXPECT_EQ(boardtest::describePoints(Access::generals(back)), "1,0 2,3 4,4");
  EXPECT_EQ(boardtest::describePoints(Access::taoists(back)), "4,0");
  EXPECT_EQ(back.getEnemyGeneraTrapedlNum(), 2);
  EXPECT_EQ(back.getEnemyTaoistTrapedNum(), 1);
  EXPECT_EQ(back.getGameMap().size(), 36u) << "the view draws every restored cell";
  const SingleLevelState* single = SingleLevelState::sharedSingleLevel();
  EXPECT_EQ(single->getCurrentLevelTask(), (std::vector<int>{2, 4, 1}));
  // States are looked up by task type, while the vector above keeps the slot order; both must
  // survive, since neither can be worked out from the other.
  EXPECT_EQ(single->getCurrentLevelTaskState(), (std::map<int, int>{{1, -2}, {2, 1}, {4, -1}}));
  EXPECT_EQ(single->getCurrentLevelTaskInfo().at(4).needNum, 2);
  EXPECT_EQ(single->getCurrentLevelMaxScore(), 777);

  // Undo right after loading stays on the loaded game.
  Access::setBoard(back, boardtest::pictureWithFreeCells(35));
  // The board was just replaced by another picture, so undo has something to take back. Loading
  // must leave the restored game as the undo state, or this would bring back an older or empty
  // board.
  back.unDo();
  EXPECT_EQ(Access::board(back), normalised(kSavedBoard));
  EXPECT_EQ(back.getPlayerState()->getScore(), 777);
}

TEST_F(LevelSaveTest, AGameSavedAtScoreZeroStartsOver) {
  startLevel(state(), kStoryLevel);
  setSavedGame(state());
  state().getPlayerState()->setScore(0);
  state().saveCurrentLevelInfo();
  // This proves that the board did reach the record. The fresh start below is then due to the
  // score of 0 and not to a failed save.
  ASSERT_EQ(recordBoard(levelFields(kStoryLevel)), normalised(kSavedBoard));

  GameState& back = restart(kStoryLevel);
  EXPECT_NE(Access::board(back), normalised(kSavedBoard));
  EXPECT_EQ(back.getMoveNum(), 0);
  // A fresh board brings its own generals, and the enemy list has to match them, with nothing
  // carried over from the saved list of three.
  EXPECT_EQ(back.countUnit(UNIT_GENERAL), static_cast<int>(Access::generals(back).size()));
  EXPECT_EQ(SingleLevelState::sharedSingleLevel()->getCurrentLevelTask(), (std::vector<int>{2, 4, 1}))
      << "the tasks of the level stay with it";
}

TEST_F(LevelSaveTest, StartingOverForgetsTheGameButNotTheBestScore) {
  startLevel(state(), kStoryLevel);
  setSavedGame(state());
  state().saveCurrentLevelInfo();
  ASSERT_TRUE(LevelRecord::forgetGameInProgress(kStoryLevel));
  // Choosing the level reads its record again; the shared state would otherwise still hold the
  // score from before the game was forgotten.
  SingleLevelState::sharedSingleLevel()->setCurrentLevel(kStoryLevel);
  EXPECT_EQ(SingleLevelState::sharedSingleLevel()->getCurrentLevelScore(), 0);
  GameState& back = restart(kStoryLevel);
  EXPECT_EQ(back.getPlayerState()->getScore(), 0);
  EXPECT_EQ(SingleLevelState::sharedSingleLevel()->getCurrentLevelMaxScore(), 777);
}

TEST_F(LevelSaveTest, TheBestScoreOnlyGoesUp) {
  startLevel(state(), kStoryLevel);
  // The stored best is raised after the level has started, so the save must compare with the
  // record and not just with the best it read at the start. With 300 against 5000 the best stays
  // and only the current score changes.
  ASSERT_TRUE(sgpgz::AlterData(LevelRecord::key(kStoryLevel), LevelRecord::kBestScore, 5000));
  player().setScore(300);
  state().saveCurrentLevelInfo();
  EXPECT_EQ(levelFields(kStoryLevel)[LevelRecord::kBestScore], 5000);
  EXPECT_EQ(levelFields(kStoryLevel)[LevelRecord::kScore], 300);
  // A hammer can take the score below what was saved; the best stays.
  player().setScore(-700);
  state().saveCurrentLevelInfo();
  EXPECT_EQ(levelFields(kStoryLevel)[LevelRecord::kBestScore], 5000);
  player().setScore(6000);
  state().saveCurrentLevelInfo();
  EXPECT_EQ(levelFields(kStoryLevel)[LevelRecord::kBestScore], 6000);
  EXPECT_EQ(SingleLevelState::sharedSingleLevel()->getCurrentLevelMaxScore(), 6000);
}

TEST_F(LevelSaveTest, PurchaseAllowancesStayAsTheStoreLeftThem) {
  startLevel(state(), kStoryLevel);
  // Two allowances are changed in the record while the level runs, at offsets 1 and 5. The save
  // rewrites the record around them and must carry them over, giving 5, 2, 5, 5, 5, 0.
  ASSERT_TRUE(sgpgz::AlterData(LevelRecord::key(kStoryLevel), LevelRecord::kFirstAllowance + 1, 2));
  ASSERT_TRUE(sgpgz::AlterData(LevelRecord::key(kStoryLevel), LevelRecord::kFirstAllowance + 5, 0));
  state().saveCurrentLevelInfo();
  const std::vector<int> fields = levelFields(kStoryLevel);
  EXPECT_EQ(std::vector<int>(fields.begin() + LevelRecord::kFirstAllowance, fields.begin() + LevelRecord::kFirstTask),
            (std::vector<int>{5, 2, 5, 5, 5, 0}));

  ASSERT_TRUE(LevelRecord::restartAllowances(kStoryLevel));
  const std::vector<int> again = levelFields(kStoryLevel);
  EXPECT_EQ(std::vector<int>(again.begin() + LevelRecord::kFirstAllowance, again.begin() + LevelRecord::kFirstTask),
            (std::vector<int>(6, 5)));
}

TEST_F(LevelSaveTest, SavingTheEndlessLevelRaisesThePeriodBests) {
  // A second start on the same day stamps the periods of that day.
  engine::setClock([] { return 1700000000L; });
  // This has to follow the fixed clock, so that the period stamps and the later save agree on the
  // day, and to precede the bests set below, which belong to those periods.
  ASSERT_TRUE(UserRecord::prepareStore());
  startLevel(state(), GameInfo::kEndlessLevel);
  // The score of 900 beats the day's 100 but not the week's 5000, and the month has no higher best
  // yet. Each period is compared on its own, so the result is 900, 5000 and 900.
  ASSERT_TRUE(sgpgz::AlterData("User", UserRecord::kDayBest, 100));
  ASSERT_TRUE(sgpgz::AlterData("User", UserRecord::kWeekBest, 5000));
  player().setScore(900);
  player().setGold(77);
  state().saveCurrentLevelInfo();
  // The clock is global, so the fixed time is cleared before it can reach other tests.
  engine::setClock({});
  EXPECT_EQ(userField(UserRecord::kGold), 77) << "the profile fields go into the same write";
  EXPECT_EQ(userField(UserRecord::kDayBest), 900);
  EXPECT_EQ(userField(UserRecord::kWeekBest), 5000);
  EXPECT_EQ(userField(UserRecord::kMonthBest), 900);
  EXPECT_EQ(levelFields(GameInfo::kEndlessLevel)[LevelRecord::kScore], 900);
}

TEST_F(LevelSaveTest, TheTutorialSavesNothing) {
  // The gold is a marker: if the tutorial's save wrote even the profile fields, 4321 would turn up
  // in the user record.
  player().setGold(4321);
  startLevel(state(), SingleLevelState::kTutorialLevel);
  state().saveCurrentLevelInfo();
  EXPECT_EQ(recordValue("Level0"), "");
  EXPECT_NE(userField(UserRecord::kGold), 4321);
  EXPECT_TRUE(SingleLevelState::sharedSingleLevel()->getCurrentLevelTask().empty());
}

TEST_F(LevelSaveTest, AFreshGameHasThreeTasksOfDistinctTypesAndKeepsThem) {
  startLevel(state(), kStoryLevel);
  const std::vector<int> drawn = SingleLevelState::sharedSingleLevel()->getCurrentLevelTask();
  ASSERT_EQ(drawn.size(), 3u);
  // Strictly rising types prove at once that the three are distinct and sorted; with the range
  // check below, they are three of the types 1 to 4.
  EXPECT_TRUE(drawn[0] < drawn[1] && drawn[1] < drawn[2]);
  EXPECT_TRUE(drawn[0] >= 1 && drawn[2] <= 4);
  player().setScore(50);
  state().saveCurrentLevelInfo();
  // The task map is copied because the restart refills the shared state, and a reference would
  // compare the restored tasks with themselves.
  const std::map<int, Task> tasks = SingleLevelState::sharedSingleLevel()->getCurrentLevelTaskInfo();

  restart(kStoryLevel);
  EXPECT_EQ(SingleLevelState::sharedSingleLevel()->getCurrentLevelTask(), drawn);
  for (int type : drawn) {
    EXPECT_EQ(SingleLevelState::sharedSingleLevel()->getCurrentLevelTaskInfo().at(type).needNum,
              tasks.at(type).needNum);
  }
}

TEST_F(LevelSaveTest, ChoosingALevelReadsTheScoreOfItsSavedGame) {
  SingleLevelState* single = SingleLevelState::sharedSingleLevel();
  single->setCurrentLevel(kStoryLevel);
  EXPECT_EQ(single->getCurrentLevelScore(), 0);
  EXPECT_FALSE(single->isFinishedCurrenLevel());
  startLevel(state(), kStoryLevel);
  // A score exactly equal to the pass score is the boundary case, and it counts as finished.
  player().setScore(single->getCurrentLevelPassScore());
  state().saveCurrentLevelInfo();
  single->setCurrentLevel(kStoryLevel);
  EXPECT_EQ(single->getCurrentLevelScore(), single->getCurrentLevelPassScore());
  EXPECT_TRUE(single->isFinishedCurrenLevel());
}

TEST_F(LevelSaveTest, TheProfileKeepsTheMusicSwitchAndTheUnlockedLevel) {
  ASSERT_TRUE(state().getMusicState());
  state().changeMusicState();
  EXPECT_FALSE(state().getMusicState());
  // No save is called in between: the switch writes itself to the profile as soon as it is
  // changed.
  EXPECT_EQ(userField(UserRecord::kMusic), 0);
  EXPECT_FALSE(Access::create()->getMusicState()) << "the next start reads it";
  state().changeMusicState();
  EXPECT_EQ(userField(UserRecord::kMusic), 1);

  SingleLevelState* single = SingleLevelState::sharedSingleLevel();
  single->setCurrentLevel(4);
  SingleLevelStateTestAccess::finishedLevel() = 4;
  single->goNextLevel(state());
  EXPECT_EQ(userField(UserRecord::kFinishedLevel), 5);
  // The value in memory is wiped first, so the 5 found after init can only come from the profile.
  SingleLevelStateTestAccess::finishedLevel() = 0;
  single->init();
  EXPECT_EQ(single->getFinishedLevel(), 5);
  // The shared state outlives this test, so the unlocked level is set again rather than left at 5.
  SingleLevelStateTestAccess::finishedLevel() = 3;
}

TEST_F(LevelSaveTest, AchievementCountsLastAcrossStarts) {
  std::map<UnitType, int>& counts = Access::achievements(state());
  int value = 1;
  // The order of the achievement units is also the order of the fields in the record, which is why
  // counting up from 1 gives the plain sequence 1 to 12. Reordering the units would change the
  // meaning of stored records.
  for (UnitType unit : GameInfo::kAchievementUnits) counts[unit] = value++;
  state().saveAchievementInfo();
  EXPECT_EQ(recordValue("Achievement"), "1|2|3|4|5|6|7|8|9|10|11|12");
  EXPECT_EQ(Access::achievements(*Access::create()), counts);

  // A short record reads its missing counts as 0, and a negative count as 0.
  std::string shortValue = "4|-5";
  ASSERT_TRUE(sgpgz::KobPutStringByEncrypt("Achievement", shortValue));
  const std::map<UnitType, int> read = Access::achievements(*Access::create());
  // The first field is the count of UNIT_MAIN_2 and the second that of UNIT_MAIN_3, whose -5
  // becomes 0. The other ten are absent, yet each still gets an entry, so later lookups find all
  // twelve.
  EXPECT_EQ(read.at(UNIT_MAIN_2), 4);
  EXPECT_EQ(read.at(UNIT_MAIN_3), 0);
  EXPECT_EQ(read.at(UNIT_REMAINS_5), 0);
  EXPECT_EQ(read.size(), 12u);
}

}  // namespace

namespace {

// The staff in hand over a board with a 13 at (3,4) and empty cells around it.
const char* const kStaffBoard = R"(
   L  .  .  .  .  .
   .  .  . 13  .  .
   .  .  .  .  .  .
   . 12  .  .  .  .
   .  .  . 11  .  .
   .  .  .  .  . 12 )";

struct LiftCase {
  const char* name;
  std::vector<MapPoint> taps;  ///< the taps made before the save
};

using StaffSaveTest = LevelStoreTest;

// A background save or the map button can come between the staff's taps: the
// lifted unit is in no cell of the committed board then, yet it is the
// player's and must be in the saved game.
TEST_F(StaffSaveTest, ALiftedUnitIsSavedInItsCell) {
  // In the second case the 13 still belongs at (3,4), since a chosen target is only a preview. In
  // the third, lifting the 12 at (1,2) must put the 13 back, and the record needs both units.
  const std::vector<LiftCase> cases = {
      {"lifted", {{3, 4}}},
      {"lifted, target chosen", {{3, 4}, {0, 0}}},
      {"lifted, then another unit lifted", {{3, 4}, {1, 2}}},
  };
  for (const LiftCase& c : cases) {
    SCOPED_TRACE(c.name);
    startLevel(state(), kStoryLevel);
    // The cases share one engine and one record, so the board and hand are set again after the
    // level starts, whatever the previous case saved.
    Access::setBoard(state(), kStaffBoard);
    Access::hand(state()) = UNIT_STAFF;
    // The score must not be 0, or the restart would begin a fresh game instead of loading this
    // one.
    state().getPlayerState()->setScore(50);
    for (const MapPoint& tap : c.taps) {
      // As the move sequence does: a chosen target is previewed.
      if (state().veiwTouchState(tap) == GameState::TOUCH_STAFF_TARGET) state().judgeCurrentMove(tap.x, tap.y);
    }
    state().saveCurrentLevelInfo();
    EXPECT_EQ(recordBoard(levelFields(kStoryLevel)), normalised(kStaffBoard));

    GameState& back = restart(kStoryLevel);
    EXPECT_EQ(Access::board(back), normalised(kStaffBoard));
    EXPECT_EQ(back.getNewUnit(), UNIT_STAFF) << "the staff is still to be used";
  }
}

TEST_F(StaffSaveTest, TheMoveGoesOnAfterASaveInTheMiddleOfIt) {
  startLevel(state(), kStoryLevel);
  Access::setBoard(state(), kStaffBoard);
  Access::hand(state()) = UNIT_STAFF;
  state().getPlayerState()->setScore(50);
  ASSERT_EQ(state().veiwTouchState({3, 4}), GameState::TOUCH_STAFF_LIFT);
  // The save must put the lifted 13 back in the record only. If it also returned the unit to the
  // running board or dropped the lift, the next tap would not choose a target, or the unit would
  // end up in two cells.
  state().saveCurrentLevelInfo();
  ASSERT_EQ(state().veiwTouchState({0, 0}), GameState::TOUCH_STAFF_TARGET);
  ASSERT_NE(state().judgeCurrentMove(0, 0), nullptr);
  // The first tap on the empty cell chooses it and the second confirms it; the judgement between
  // them previews the move that makeMove then carries out.
  ASSERT_EQ(state().veiwTouchState({0, 0}), GameState::TOUCH_STAFF_CONFIRM);
  state().makeMove(0, 0);
  EXPECT_EQ(Access::cell(state(), 0, 0), UNIT_MAIN_3);
  EXPECT_EQ(Access::cell(state(), 3, 4), UNIT_EMPTY) << "the unit moved, it was not copied";
}

}  // namespace
