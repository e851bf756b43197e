/*
 * Plays the hammer and the staff through the steps of a move: veiwTouchState turns taps into
 * choose and confirm states, judgeCurrentMove works out the result on the working board with its
 * records and score, and makeMove puts it into the game. The hammer tests follow what happens to
 * units, enemies, graves and the enemy lists. The staff tests follow a unit that leaves the board
 * at the first tap, so the move has to end with it at the target or back where it stood.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/BoardFixture.h"

namespace {

using GameStateToolsTest = BoardTest;

// Points are written x,y, with y counted from the bottom row. A record gives the old unit, the new
// unit and the cell, then in braces the cells that merged, the hammered one first.
struct HammerCase {
  const char* name;
  const char* before;
  const char* after;
  std::vector<std::string> records;
  const char* dead;
  const char* deadTaoists;
  const char* deadGenerals;
  int score;
  int gold;
  int power;
};

// In the last case the hammer turns the Taoist at 2,2 into a grave. The General at 2,3 has units
// on its other three sides, so it is now trapped and dies too, and both graves join the one at 2,1
// into a 22. The total is 100 + 500 as in the case before: the General that dies along the way
// adds nothing.
TEST_F(GameStateToolsTest, HammerDestroysUnitsAndBuriesEnemies) {
  const HammerCase cases[] = {
      {"a unit is destroyed and its worth lost",
       R"( L  .  .  .  .  .
           .  .  .  .  .  .
           .  .  .  .  .  .
           .  . 15  .  .  .
           .  .  .  .  .  .
           .  .  .  .  .  . )",
       R"( L  .  .  .  .  .
           .  .  .  .  .  .
           .  .  .  .  .  .
           .  .  .  .  .  .
           .  .  .  .  .  .
           .  .  .  .  .  . )",
       {"15->0 @2,2"}, "", "", "", -1000, 0, 0},
      {"a General becomes a grave",
       R"( L  .  .  .  .  .
           .  .  .  .  .  .
           .  .  .  .  .  .
           .  .  G  .  .  .
           .  .  .  .  .  .
           .  .  .  .  .  . )",
       R"( L  .  .  .  .  .
           .  .  .  .  .  .
           .  .  .  .  .  .
           .  . 21  .  .  .
           .  .  .  .  .  .
           .  .  .  .  .  . )",
       {"41->21 @2,2"}, "2,2", "", "2,2", 100, 0, 0},
      {"three touching graves merge at the hammered cell",
       R"( L  .  .  .  .  .
           .  .  .  .  .  .
           .  . 21  .  .  .
           .  .  G  .  .  .
           .  . 21  .  .  .
           .  .  .  .  .  . )",
       R"( L  .  .  .  .  .
           .  .  .  .  .  .
           .  .  .  .  .  .
           .  . 22  .  .  .
           .  .  .  .  .  .
           .  .  .  .  .  . )",
       {"41->22 @2,2 {2,2 2,3 2,1}"}, "2,2", "", "2,2", 100 + 500, 20, 10},
      {"a buried Taoist traps the General it kept free",
       R"( L  .  .  .  .  .
           .  . 12  .  .  .
           . 11  G 13  .  .
           .  .  T  .  .  .
           .  . 21  .  .  .
           .  .  .  .  .  . )",
       R"( L  .  .  .  .  .
           .  . 12  .  .  .
           . 11  . 13  .  .
           .  . 22  .  .  .
           .  .  .  .  .  .
           .  .  .  .  .  . )",
       {"42->22 @2,2 {2,2 2,3 2,1}"}, "2,2 2,3", "2,2", "2,3", 100 + 500, 20, 10},
  };
  for (const HammerCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::unique_ptr<GameState> freshEngine = Access::create();
    GameState& fresh = *freshEngine;
    Access::setBoard(fresh, c.before);
    Access::hand(fresh) = UNIT_HAMMER;

    // Judging alone fills the working board, the lists of the dead and the totals of the move;
    // nothing is committed in this test.
    const JudgeResult* result = fresh.judgeCurrentMove(2, 2);

    ASSERT_NE(result, nullptr);
    EXPECT_EQ(Access::workingBoard(fresh), normalised(c.after));
    EXPECT_EQ(boardtest::describeRecords(*result), c.records);
    EXPECT_EQ(boardtest::describePoints(result->deadEnemies), c.dead);
    EXPECT_EQ(boardtest::describePoints(Access::deadTaoists(fresh)), c.deadTaoists);
    EXPECT_EQ(boardtest::describePoints(Access::deadGenerals(fresh)), c.deadGenerals);
    EXPECT_EQ(Access::moveScore(fresh), c.score);
    EXPECT_EQ(Access::moveGold(fresh), c.gold);
    EXPECT_EQ(Access::movePower(fresh), c.power);
  }
}

// The commit has to take out the hammered enemies and no others: the General at 4,0 stays listed,
// while the one at 2,2 and the Taoist at 5,2 go. Two enemies at 100 each give the score of 200.
TEST_F(GameStateToolsTest, HammeredEnemiesLeaveTheListsAtCommit) {
  setBoard(R"(
     L  .  .  .  .  .
     .  .  .  .  .  .
     .  .  .  .  .  .
     .  .  G  .  .  T
     .  .  .  .  .  .
     .  .  .  .  G  .
  )");
  ScriptedRandom random;
  // Nothing is scripted, so a draw made during the commits gets 0 and the outcome is repeatable.
  random.setFallback(0);

  setHand(UNIT_HAMMER);
  EXPECT_EQ(state().veiwTouchState({2, 2}), GameState::TOUCH_HAMMER_CHOOSE);
  EXPECT_EQ(state().veiwTouchState({2, 2}), GameState::TOUCH_HAMMER_CONFIRM);
  judgeAndCommit(2, 2);
  // Set again so that the second move does not depend on the unit the first commit left in the
  // hand. It needs no taps, because judging takes the cell from its arguments.
  setHand(UNIT_HAMMER);
  judgeAndCommit(5, 2);

  EXPECT_EQ(boardtest::describePoints(Access::generals(state())), "4,0");
  EXPECT_TRUE(Access::taoists(state()).empty());
  EXPECT_EQ(Access::cell(state(), 2, 2), UNIT_REMAINS_1);
  EXPECT_EQ(Access::cell(state(), 5, 2), UNIT_REMAINS_1);
  EXPECT_EQ(player().getScore(), 200);
}

// A 13 at (2,2) and a 14 at (3,3) to move around; (4,4) and (1,1) are empty.
const char* const kStaffBoard = R"(
   L  .  .  .  .  .
   .  .  .  .  .  .
   .  .  . 14  .  .
   .  . 13  .  .  .
   .  .  .  .  .  .
   .  .  .  .  .  .
)";

// Follows one staff move through its states: lifted, target chosen, target moved, then confirmed
// and idle. In between the unit exists only in staffUnit, with its old cell in staffFrom, so both
// must be right for it to come back.
TEST_F(GameStateToolsTest, StaffLiftsChoosesAndConfirms) {
  setBoard(kStaffBoard);
  setHand(UNIT_STAFF);

  EXPECT_EQ(state().veiwTouchState({2, 2}), GameState::TOUCH_STAFF_LIFT);
  EXPECT_EQ(Access::staffState(state()), GameState::STAFF_LIFTED);
  EXPECT_EQ(Access::staffUnit(state()), UNIT_MAIN_3);
  EXPECT_EQ(Access::staffFrom(state()), MapPoint(2, 2));
  // The unit leaves both boards at the lift; otherwise judging a target could still find it at its
  // old cell and it would count twice.
  EXPECT_EQ(Access::cell(state(), 2, 2), UNIT_EMPTY);
  EXPECT_EQ(Access::workingCell(state(), 2, 2), UNIT_EMPTY);

  // Lifting another unit puts the first one back.
  EXPECT_EQ(state().veiwTouchState({3, 3}), GameState::TOUCH_STAFF_LIFT);
  EXPECT_EQ(Access::cell(state(), 2, 2), UNIT_MAIN_3);
  EXPECT_EQ(Access::workingCell(state(), 2, 2), UNIT_MAIN_3);
  EXPECT_EQ(Access::cell(state(), 3, 3), UNIT_EMPTY);
  EXPECT_EQ(Access::staffUnit(state()), UNIT_MAIN_4);
  EXPECT_EQ(Access::staffFrom(state()), MapPoint(3, 3));

  EXPECT_EQ(state().veiwTouchState({4, 4}), GameState::TOUCH_STAFF_TARGET);
  EXPECT_EQ(Access::staffTo(state()), MapPoint(4, 4));
  // Judging before the confirming tap is a preview: the 14 lands unchanged, and the target can
  // still be moved afterwards.
  ASSERT_NE(state().judgeCurrentMove(4, 4), nullptr);
  EXPECT_EQ(records(), (std::vector<std::string>{"14->14 @4,4"}));

  // Another empty cell moves the target.
  EXPECT_EQ(state().veiwTouchState({1, 1}), GameState::TOUCH_STAFF_TARGET);
  EXPECT_EQ(Access::staffTo(state()), MapPoint(1, 1));
  EXPECT_EQ(Access::staffState(state()), GameState::STAFF_TARGET_CHOSEN);

  EXPECT_EQ(state().veiwTouchState({1, 1}), GameState::TOUCH_STAFF_CONFIRM);
  EXPECT_EQ(Access::staffState(state()), GameState::STAFF_IDLE);
  // The staff is idle by now, yet judging still knows the lifted unit. The move must be judged
  // again before makeMove, because the last result was for 4,4 and not for 1,1.
  ASSERT_NE(state().judgeCurrentMove(1, 1), nullptr);
  // Nothing merges, so the move is worth 0: the 14 brings no score for its own worth.
  EXPECT_EQ(Access::moveScore(state()), 0);
  EXPECT_EQ(Access::movePower(state()), 0);
  ScriptedRandom random;
  random.setFallback(0);
  state().makeMove(1, 1);

  EXPECT_EQ(board(), normalised(R"(
     L  .  .  .  .  .
     .  .  .  .  .  .
     .  .  .  .  .  .
     .  . 13  .  .  .
     . 14  .  .  .  .
     .  .  .  .  .  .
  )"));
  EXPECT_EQ(state().getMoveNum(), 1);
}

// A tap on another unit drops the chosen target: the 14 goes home to 3,3, not on to 4,4, and the
// 13 is lifted in its place.
TEST_F(GameStateToolsTest, StaffTargetChosenThenAnotherUnitTapped) {
  setBoard(kStaffBoard);
  setHand(UNIT_STAFF);
  state().veiwTouchState({3, 3});
  state().veiwTouchState({4, 4});

  EXPECT_EQ(state().veiwTouchState({2, 2}), GameState::TOUCH_STAFF_LIFT);
  EXPECT_EQ(Access::staffState(state()), GameState::STAFF_LIFTED);
  EXPECT_EQ(Access::staffUnit(state()), UNIT_MAIN_3);
  EXPECT_EQ(Access::cell(state(), 3, 3), UNIT_MAIN_4);
  EXPECT_EQ(Access::cell(state(), 2, 2), UNIT_EMPTY);
  EXPECT_EQ(Access::cell(state(), 4, 4), UNIT_EMPTY);
}

// The 11 from 0,0 lands between the 11s at 2,3 and 2,1 and the three make a 12. The 20 points and
// 1 power come from that merge alone.
TEST_F(GameStateToolsTest, StaffMoveScoresOnlyItsMerges) {
  setBoard(R"(
     L  .  .  .  .  .
     .  .  .  .  .  .
     .  . 11  .  .  .
     .  .  .  .  .  .
     .  . 11  .  .  .
    11  .  .  .  .  .
  )");
  setHand(UNIT_STAFF);
  state().veiwTouchState({0, 0});
  state().veiwTouchState({2, 2});
  state().veiwTouchState({2, 2});

  ASSERT_NE(state().judgeCurrentMove(2, 2), nullptr);

  EXPECT_EQ(records(), (std::vector<std::string>{"11->12 @2,2 {2,2 2,3 2,1}"}));
  EXPECT_EQ(Access::moveScore(state()), 20);
  EXPECT_EQ(Access::movePower(state()), 1);
}

TEST_F(GameStateToolsTest, StaffMovedGeneralKeepsItsListEntry) {
  setBoard(R"(
     L  .  .  .  .  .
     .  .  .  .  G  .
     .  .  .  .  .  .
     .  .  G  .  .  .
     .  .  .  .  .  .
     .  .  .  .  .  .
  )");
  setHand(UNIT_STAFF);
  state().veiwTouchState({2, 2});
  state().veiwTouchState({1, 1});
  EXPECT_EQ(state().veiwTouchState({1, 1}), GameState::TOUCH_STAFF_CONFIRM);
  // The list entry moves at the confirming tap, before judging and committing. Left at 2,2 it
  // would name a cell that is now empty.
  EXPECT_EQ(boardtest::describePoints(Access::generals(state())), "1,1 4,4");

  ASSERT_NE(state().judgeCurrentMove(1, 1), nullptr);
  EXPECT_EQ(records(), (std::vector<std::string>{"41->41 @1,1"}));
  ScriptedRandom random;
  random.setFallback(0);
  state().makeMove(1, 1);

  EXPECT_EQ(boardtest::describePoints(Access::generals(state())), "1,1 4,4");
  // Moving a General adds nothing to this count.
  EXPECT_EQ(Access::generalNum(state()), 0);
  EXPECT_EQ(Access::cell(state(), 1, 1), UNIT_GENERAL);
  EXPECT_EQ(Access::cell(state(), 2, 2), UNIT_EMPTY);
}

// The hole at 2,2 has units on all four sides, so the General is trapped as soon as it lands. The
// one record goes straight from 41 to 21, and the death is listed at the target, not at 4,4 where
// the General came from.
TEST_F(GameStateToolsTest, StaffMovedGeneralIntoAHoleIsBuried) {
  setBoard(R"(
     L  .  .  .  .  .
     .  .  .  .  G  .
     .  . 12  .  .  .
     . 14  . 15  .  .
     .  . 16  .  .  .
     .  .  .  .  .  .
  )");
  setHand(UNIT_STAFF);
  state().veiwTouchState({4, 4});
  state().veiwTouchState({2, 2});
  state().veiwTouchState({2, 2});

  ASSERT_NE(state().judgeCurrentMove(2, 2), nullptr);
  EXPECT_EQ(records(), (std::vector<std::string>{"41->21 @2,2"}));
  EXPECT_EQ(deadEnemies(), "2,2");
  EXPECT_EQ(boardtest::describePoints(Access::deadGenerals(state())), "2,2");

  ScriptedRandom random;
  random.setFallback(0);
  state().makeMove(2, 2);
  EXPECT_TRUE(Access::generals(state()).empty());
  EXPECT_EQ(Access::cell(state(), 2, 2), UNIT_REMAINS_1);
  EXPECT_EQ(Access::cell(state(), 4, 4), UNIT_EMPTY);
}

// The snapshot is taken with 777 points and an 11 in hand. The score is then raised to 900, so a
// snapshot taken by the staff move would show up as 900 points and a staff.
TEST_F(GameStateToolsTest, StaffCommitTakesNoUndoSnapshot) {
  setBoard(kStaffBoard);
  player().setScore(777);
  setHand(UNIT_MAIN_1);
  state().recoredCurrentMove();

  setHand(UNIT_STAFF);
  player().setScore(900);
  state().veiwTouchState({2, 2});
  state().veiwTouchState({4, 4});
  state().veiwTouchState({4, 4});
  ScriptedRandom random;
  random.setFallback(0);
  judgeAndCommit(4, 4);

  EXPECT_EQ(Access::undoScore(state()), 777);
  EXPECT_EQ(Access::undoNewUnit(state()), UNIT_MAIN_1);
  EXPECT_EQ(Access::undoBoard(state()), normalised(kStaffBoard));
}

// Both ways out have to put the 13 back at 2,2 from either staff state, even when 4,4 is already
// chosen. They differ in the selection they leave: none after a reset, the storage cell after a
// tap on it.
TEST_F(GameStateToolsTest, LiftedUnitGoesBackWhenTheMoveIsCancelled) {
  struct Cancel {
    const char* name;
    bool chooseTarget;
    bool viaStorage;
  };
  const Cancel cancels[] = {
      {"reset while lifted", false, false},
      {"reset with a target chosen", true, false},
      {"storage tap while lifted", false, true},
      {"storage tap with a target chosen", true, true},
  };
  for (const Cancel& c : cancels) {
    SCOPED_TRACE(c.name);
    const std::unique_ptr<GameState> freshEngine = Access::create();
    GameState& fresh = *freshEngine;
    Access::setBoard(fresh, kStaffBoard);
    Access::hand(fresh) = UNIT_STAFF;
    fresh.veiwTouchState({2, 2});
    if (c.chooseTarget) fresh.veiwTouchState({4, 4});

    if (c.viaStorage) {
      EXPECT_EQ(fresh.veiwTouchState(GameState::kLockerPoint), GameState::TOUCH_LOCKER_CHOOSE);
      EXPECT_EQ(Access::clickPoint(fresh), GameState::kLockerPoint);
    } else {
      fresh.resetClickState();
      EXPECT_EQ(Access::clickPoint(fresh), GameState::kNoPoint);
    }

    EXPECT_EQ(Access::board(fresh), normalised(kStaffBoard));
    EXPECT_EQ(Access::staffState(fresh), GameState::STAFF_IDLE);
    // Idle again: the next tap on a unit lifts it afresh.
    EXPECT_EQ(fresh.veiwTouchState({3, 3}), GameState::TOUCH_STAFF_LIFT);
  }
}

}  // namespace
