/*
 * Checks what a move does to the board and what it earns, first as a judgement and then as a
 * commit. judgeCurrentMove() plays the move on a working board, collecting merge records, buried
 * enemies and the gains, and leaves the committed board as it was. makeMove() then carries the
 * result over and pays the player. Merges chain upward at the placed cell, a ruby takes the value
 * of the neighbour that earns most, and a move that fills the board turns the enemies into graves
 * that can merge in turn.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/BoardFixture.h"

namespace {

using GameStateMergeTest = BoardTest;

// A record reads as placed unit, final unit and cell, then one pair of braces per merge step with
// its cells in the order found. "11->13 @2,2 {2,2 1,2 2,1} {2,2 2,3 3,2}" is an 11 that became a
// 12 with two other 11s and then a 13 with two 12s.
struct PlacementCase {
  const char* name;
  const char* before;
  UnitType hand;
  MapPoint at;
  const char* after;  ///< the working board after the judgement
  std::vector<std::string> records;
  int score;
  int gold;
  int power;
};

class GameStatePlacementTest : public BoardTest {
 protected:
  // Judges one case on an engine of its own, so no earlier board or gain leaks in. A failed ASSERT
  // returns from this helper only, and the remaining cases still run.
  void run(const PlacementCase& c) {
    SCOPED_TRACE(c.name);
    const std::unique_ptr<GameState> freshEngine = Access::create();
    GameState& fresh = *freshEngine;
    Access::setBoard(fresh, c.before);
    Access::hand(fresh) = c.hand;

    const JudgeResult* result = fresh.judgeCurrentMove(c.at.x, c.at.y);

    ASSERT_NE(result, nullptr);
    EXPECT_EQ(Access::workingBoard(fresh), normalised(c.after));
    EXPECT_EQ(Access::board(fresh), normalised(c.before)) << "a judgement must not touch the committed board";
    EXPECT_EQ(boardtest::describeRecords(*result), c.records);
    EXPECT_EQ(Access::moveScore(fresh), c.score);
    EXPECT_EQ(Access::moveGold(fresh), c.gold);
    EXPECT_EQ(Access::movePower(fresh), c.power);
  }
};

// A merge needs at least three equal units. From each cell the search looks left, up, right and
// down, and follows a match before it tries the next side. With six 13s it takes 2,2 and 1,2, goes
// up to 2,3, on to 3,3 and down to 3,2, and comes to 2,1 last. The cell 3,2 touches the placed one
// but is already taken by then.
TEST_F(GameStatePlacementTest, EqualUnitsMergeAtThePlacedCell) {
  // Placing a unit earns the points of its level, and each merge earns those of the level it
  // makes, plus ten percent for each cell beyond three. Six 13s give 100 for the placed one and
  // 300 + 30% = 390 for the 14. A chain from 11 to 13 gives 5 + 20 + 100. A placed stone scores
  // nothing, so three of them give just the 500 of the 22. In the 18s case the placed 18 earns
  // 10000 and the 19 earns 20000; the box made last adds nothing.
  const PlacementCase cases[] = {
      {"one neighbour is no group",
       R"( L  .  .  .  .  .
           .  .  .  .  .  .
           .  .  .  .  .  .
           .  .  .  .  .  .
           .  . 11  .  .  .
           .  .  .  .  .  . )",
       UNIT_MAIN_1, {2, 2},
       R"( L  .  .  .  .  .
           .  .  .  .  .  .
           .  .  .  .  .  .
           .  . 11  .  .  .
           .  . 11  .  .  .
           .  .  .  .  .  . )",
       {"11->11 @2,2"}, 5, 0, 1},
      {"three make the next level",
       R"( L  .  .  .  .  .
           .  .  .  .  .  .
           .  . 11  .  .  .
           .  .  .  .  .  .
           .  . 11  .  .  .
           .  .  .  .  .  . )",
       UNIT_MAIN_1, {2, 2},
       R"( L  .  .  .  .  .
           .  .  .  .  .  .
           .  .  .  .  .  .
           .  . 12  .  .  .
           .  .  .  .  .  .
           .  .  .  .  .  . )",
       {"11->12 @2,2 {2,2 2,3 2,1}"}, 5 + 20, 0, 1 + 1},
      {"the group is searched depth first",
       R"( L  .  .  .  .  .
           .  .  .  .  .  .
           . 11 11  .  .  .
           .  .  .  .  .  .
           .  . 11  .  .  .
           .  .  .  .  .  . )",
       UNIT_MAIN_1, {2, 2},
       R"( L  .  .  .  .  .
           .  .  .  .  .  .
           .  .  .  .  .  .
           .  . 12  .  .  .
           .  .  .  .  .  .
           .  .  .  .  .  . )",
       {"11->12 @2,2 {2,2 2,3 1,3 2,1}"}, 5 + 22, 0, 2},
      {"four add ten percent",
       R"( L  .  .  .  .  .
           .  .  .  .  .  .
           .  . 11  .  .  .
           . 11  .  .  .  .
           .  . 11  .  .  .
           .  .  .  .  .  . )",
       UNIT_MAIN_1, {2, 2},
       R"( L  .  .  .  .  .
           .  .  .  .  .  .
           .  .  .  .  .  .
           .  . 12  .  .  .
           .  .  .  .  .  .
           .  .  .  .  .  . )",
       {"11->12 @2,2 {2,2 1,2 2,3 2,1}"}, 5 + 22, 0, 2},
      {"five add twenty percent",
       R"( L  .  .  .  .  .
           .  .  .  .  .  .
           .  . 11  .  .  .
           . 11  . 11  .  .
           .  . 11  .  .  .
           .  .  .  .  .  . )",
       UNIT_MAIN_1, {2, 2},
       R"( L  .  .  .  .  .
           .  .  .  .  .  .
           .  .  .  .  .  .
           .  . 12  .  .  .
           .  .  .  .  .  .
           .  .  .  .  .  . )",
       {"11->12 @2,2 {2,2 1,2 2,3 3,2 2,1}"}, 5 + 24, 0, 2},
      {"six 13s add thirty percent of 300",
       R"( L  .  .  .  .  .
           .  .  .  .  .  .
           .  . 13 13  .  .
           . 13  . 13  .  .
           .  . 13  .  .  .
           .  .  .  .  .  . )",
       UNIT_MAIN_3, {2, 2},
       R"( L  .  .  .  .  .
           .  .  .  .  .  .
           .  .  .  .  .  .
           .  . 14  .  .  .
           .  .  .  .  .  .
           .  .  .  .  .  . )",
       {"13->14 @2,2 {2,2 1,2 2,3 3,3 3,2 2,1}"}, 100 + 390, 0, 2 + 3},
      {"a new unit completes a group of its own level",
       R"( L  .  .  .  .  .
           .  .  .  .  .  .
           .  . 12  .  .  .
           . 11  . 12  .  .
           .  . 11  .  .  .
           .  .  .  .  .  . )",
       UNIT_MAIN_1, {2, 2},
       R"( L  .  .  .  .  .
           .  .  .  .  .  .
           .  .  .  .  .  .
           .  . 13  .  .  .
           .  .  .  .  .  .
           .  .  .  .  .  . )",
       {"11->13 @2,2 {2,2 1,2 2,1} {2,2 2,3 3,2}"}, 5 + 20 + 100, 0, 1 + 1 + 2},
      {"two 19s made on the way give a jewel box",
       R"( L  .  .  .  .  .
           .  .  .  .  .  .
           .  .  .  .  .  .
          18 18  . 19  .  .
           .  . 19  .  .  .
           .  .  .  .  .  . )",
       UNIT_MAIN_8, {2, 2},
       R"( L  .  .  .  .  .
           .  .  .  .  .  .
           .  .  .  .  .  .
           .  . 98  .  .  .
           .  .  .  .  .  .
           .  .  .  .  .  . )",
       {"18->98 @2,2 {2,2 1,2 0,2} {2,2 3,2 2,1}"}, 10000 + 20000, 50 + 100, 20 + 30},
      {"stones join the remains ladder",
       R"( L  .  .  .  .  .
           .  .  .  .  .  .
           .  . 31  .  .  .
           .  .  .  .  .  .
           .  . 31  .  .  .
           .  .  .  .  .  . )",
       UNIT_STONE_1, {2, 2},
       R"( L  .  .  .  .  .
           .  .  .  .  .  .
           .  .  .  .  .  .
           .  . 22  .  .  .
           .  .  .  .  .  .
           .  .  .  .  .  . )",
       {"31->22 @2,2 {2,2 2,3 2,1}"}, 500, 20, 1 + 10},
      {"equal units of another value stay",
       R"( L  .  .  .  .  .
           .  .  .  .  .  .
           .  . 12  .  .  .
           .  .  .  .  .  .
           .  . 12  .  .  .
           .  .  .  .  .  . )",
       UNIT_MAIN_1, {2, 2},
       R"( L  .  .  .  .  .
           .  .  .  .  .  .
           .  . 12  .  .  .
           .  . 11  .  .  .
           .  . 12  .  .  .
           .  .  .  .  .  . )",
       {"11->11 @2,2"}, 5, 0, 1},
  };
  for (const PlacementCase& c : cases) run(c);
}

// The ruby is tried as each candidate neighbour in turn, left before right, and a later trial wins
// only if it earns strictly more. When no trial earns anything, the ruby turns into a stone, 31.
TEST_F(GameStatePlacementTest, RubyBecomesTheNeighbourThatEarnsMost) {
  // Two 12s would earn 100 and two graves 500, so the graves win from the right-hand side. Graves
  // and stones both make a 22 for 500, so there the left side stays. With two 11s the ruby earns
  // 20 and not 25, because placing it pays nothing. A box is worth 20001 only while trials are
  // compared: that beats the 24s tried before it, yet the move itself pays 0.
  const PlacementCase cases[] = {
      {"no neighbour gives a stone",
       R"( L  .  .  .  .  .
           .  .  .  .  .  .
           .  .  .  .  .  .
           .  .  .  .  .  .
           .  .  .  .  .  .
           .  .  .  .  .  . )",
       UNIT_RUBY, {2, 2},
       R"( L  .  .  .  .  .
           .  .  .  .  .  .
           .  .  .  .  .  .
           .  . 31  .  .  .
           .  .  .  .  .  .
           .  .  .  .  .  . )",
       {"31->31 @2,2"}, 0, 0, 0},
      {"the storage cell earns nothing",
       R"( L  .  .  .  .  .
           .  .  .  .  .  .
           .  .  .  .  .  .
           .  .  .  .  .  .
           .  .  .  .  .  .
           .  .  .  .  .  . )",
       UNIT_RUBY, {0, 4},
       R"( L  .  .  .  .  .
          31  .  .  .  .  .
           .  .  .  .  .  .
           .  .  .  .  .  .
           .  .  .  .  .  .
           .  .  .  .  .  . )",
       {"31->31 @0,4"}, 0, 0, 0},
      {"two single 11s make it an 11",
       R"( L  .  .  .  .  .
           .  .  .  .  .  .
           .  . 11  .  .  .
           . 11  .  .  .  .
           .  .  .  .  .  .
           .  .  .  .  .  . )",
       UNIT_RUBY, {2, 2},
       R"( L  .  .  .  .  .
           .  .  .  .  .  .
           .  .  .  .  .  .
           .  . 12  .  .  .
           .  .  .  .  .  .
           .  .  .  .  .  . )",
       {"11->12 @2,2 {2,2 1,2 2,3}"}, 20, 0, 1},
      {"a later neighbour that earns more wins, the trial leaves no trace",
       R"( L  .  .  .  .  .
           .  .  .  .  .  .
           .  .  .  .  .  .
          12 12  . 21 21  .
           .  .  .  .  .  .
           .  .  .  .  .  . )",
       UNIT_RUBY, {2, 2},
       R"( L  .  .  .  .  .
           .  .  .  .  .  .
           .  .  .  .  .  .
          12 12 22  .  .  .
           .  .  .  .  .  .
           .  .  .  .  .  . )",
       {"21->22 @2,2 {2,2 3,2 4,2}"}, 500, 20, 10},
      {"a tie goes to the earlier neighbour (graves first)",
       R"( L  .  .  .  .  .
           .  .  .  .  .  .
           .  .  .  .  .  .
          21 21  . 31 31  .
           .  .  .  .  .  .
           .  .  .  .  .  . )",
       UNIT_RUBY, {2, 2},
       R"( L  .  .  .  .  .
           .  .  .  .  .  .
           .  .  .  .  .  .
           .  . 22 31 31  .
           .  .  .  .  .  .
           .  .  .  .  .  . )",
       {"21->22 @2,2 {2,2 1,2 0,2}"}, 500, 20, 10},
      {"a tie goes to the earlier neighbour (stones first)",
       R"( L  .  .  .  .  .
           .  .  .  .  .  .
           .  .  .  .  .  .
          31 31  . 21 21  .
           .  .  .  .  .  .
           .  .  .  .  .  . )",
       UNIT_RUBY, {2, 2},
       R"( L  .  .  .  .  .
           .  .  .  .  .  .
           .  .  .  .  .  .
           .  . 22 21 21  .
           .  .  .  .  .  .
           .  .  .  .  .  . )",
       {"31->22 @2,2 {2,2 1,2 0,2}"}, 500, 20, 10},
      {"a General that stays free earns nothing",
       R"( L  .  .  .  .  .
           .  .  .  .  .  .
           .  .  G  .  .  .
           .  .  .  .  .  .
           .  .  .  .  .  .
           .  .  .  .  .  . )",
       UNIT_RUBY, {2, 2},
       R"( L  .  .  .  .  .
           .  .  .  .  .  .
           .  .  G  .  .  .
           .  . 31  .  .  .
           .  .  .  .  .  .
           .  .  .  .  .  . )",
       {"31->31 @2,2"}, 0, 0, 0},
      {"a jewel box counts as 20001 in the trial",
       R"( L  .  .  .  .  .
           .  .  .  .  .  .
           .  .  .  .  .  .
          24 24  . 19 19  .
           .  .  .  .  .  .
           .  .  .  .  .  . )",
       UNIT_RUBY, {2, 2},
       R"( L  .  .  .  .  .
           .  .  .  .  .  .
           .  .  .  .  .  .
          24 24 98  .  .  .
           .  .  .  .  .  .
           .  .  .  .  .  . )",
       {"19->98 @2,2 {2,2 3,2 4,2}"}, 0, 0, 0},
  };
  for (const PlacementCase& c : cases) run(c);
}

TEST_F(GameStateMergeTest, OccupiedCellIsNotJudged) {
  setBoard(R"(
     L  .  .  .  .  .
     .  .  .  .  .  .
     .  .  .  .  .  .
     .  . 11  .  .  .
     .  .  .  .  .  .
     .  .  .  .  .  .
  )");
  // The refusal has to hold for a plain unit, both enemies and the ruby, and for the storage cell
  // (0,5) as well as the 11.
  for (UnitType hand : {UNIT_MAIN_1, UNIT_GENERAL, UNIT_TAOIST, UNIT_RUBY}) {
    SCOPED_TRACE(hand);
    setHand(hand);
    EXPECT_EQ(state().judgeCurrentMove(2, 2), nullptr);
    EXPECT_EQ(state().judgeCurrentMove(0, 5), nullptr);
    EXPECT_EQ(Access::cell(state(), 2, 2), UNIT_MAIN_1);
  }
}

TEST_F(GameStateMergeTest, EveryJudgementStartsFromTheCommittedBoard) {
  setBoard(R"(
     L  .  .  .  .  .
     .  .  .  .  .  .
     .  . 11  .  .  .
     .  .  .  .  .  .
     .  . 11  .  .  .
     .  .  .  .  .  .
  )");
  setHand(UNIT_MAIN_1);
  // The first judgement merges the three 11s on the working board only. The second starts over
  // from the committed board, so both old 11s are back and the gain is 5, with nothing left of the
  // earlier 25.
  state().judgeCurrentMove(2, 2);
  state().judgeCurrentMove(4, 4);

  EXPECT_EQ(workingBoard(), normalised(R"(
     L  .  .  .  .  .
     .  .  .  . 11  .
     .  . 11  .  .  .
     .  .  .  .  .  .
     .  . 11  .  .  .
     .  .  .  .  .  .
  )"));
  EXPECT_EQ(records(), (std::vector<std::string>{"11->11 @4,4"}));
  EXPECT_EQ(Access::moveScore(state()), 5);
}

TEST_F(GameStateMergeTest, CommitCopiesTheJudgedBoardAndPaysTheGains) {
  setBoard(R"(
     L  .  .  .  .  .
     .  .  .  .  .  .
     .  . 14  .  .  .
     .  .  .  .  .  .
     .  . 14  .  .  .
     .  .  .  .  .  .
  )");
  setHand(UNIT_MAIN_4);
  player().setScore(40);
  player().setGold(7);
  player().setPower(2);
  player().setStrength(30);
  ScriptedRandom random{999, 600};  // next hand: no repeat of 14, then 12

  judgeAndCommit(2, 2);

  EXPECT_EQ(board(), normalised(R"(
     L  .  .  .  .  .
     .  .  .  .  .  .
     .  .  .  .  .  .
     .  . 15  .  .  .
     .  .  .  .  .  .
     .  .  .  .  .  .
  )"));
  EXPECT_EQ(workingBoard(), board());
  // 300 points are for the placed 14 and 1000 for the 15 it makes. Power splits the same way, 3 +
  // 5, while the 5 gold come from the 15 alone.
  EXPECT_EQ(player().getScore(), 40 + 300 + 1000);
  EXPECT_EQ(player().getGold(), 7 + 5);
  EXPECT_EQ(player().getPower(), 2 + 3 + 5);
  EXPECT_EQ(player().getStrength(), 29);
  EXPECT_EQ(state().getMoveNum(), 1);
  EXPECT_EQ(state().getNewUnit(), UNIT_MAIN_2);
  EXPECT_EQ(random.remaining(), 0);
}

TEST_F(GameStateMergeTest, TutorialMovesCostNoStrength) {
  selectLevel(SingleLevelState::kTutorialLevel);
  setBoard(boardtest::pictureWithFreeCells(20));
  setHand(UNIT_MAIN_1);
  player().setStrength(30);
  ScriptedRandom random;
  // The commit draws the next hand. A fallback of 0 answers however many draws that takes, as the
  // test does not look at the unit.
  random.setFallback(0);

  judgeAndCommit(0, 0);

  EXPECT_EQ(player().getStrength(), 30);
  EXPECT_EQ(state().getMoveNum(), 1);
}

TEST_F(GameStateMergeTest, JewelBoxMadeByAMoveLeavesTheBoardAtCommit) {
  setBoard(R"(
     L  .  .  .  .  .
     .  .  .  .  .  .
     .  .  .  .  .  .
    18 18  . 19  .  .
     .  . 19  .  .  .
     .  .  .  .  .  .
  )");
  setHand(UNIT_MAIN_8);
  ScriptedRandom random;
  random.setFallback(0);

  // The judgement leaves a 98 at (2,2), and the commit clears it, so the whole group ends as free
  // cells. The gains stay: 10000 + 20000 points and 50 + 100 gold.
  judgeAndCommit(2, 2);

  EXPECT_EQ(board(), normalised(R"(
     L  .  .  .  .  .
     .  .  .  .  .  .
     .  .  .  .  .  .
     .  .  .  .  .  .
     .  .  .  .  .  .
     .  .  .  .  .  .
  )"));
  EXPECT_EQ(player().getScore(), 30000);
  EXPECT_EQ(player().getGold(), 150);
}

TEST_F(GameStateMergeTest, OpeningAJewelBoxOnlyEmptiesItsCell) {
  const char* const before = R"(
     L  .  .  .  .  .
     .  .  .  .  .  .
     .  .  . 25  .  .
     .  .  .  .  .  .
     .  . 11  .  .  .
     .  .  .  .  .  .
  )";
  setBoard(before);
  setHand(UNIT_MAIN_2);
  player().setStrength(30);
  player().setScore(70);
  ScriptedRandom random;

  // A box standing on the board is opened by two touches on its cell, without a judgement.
  // makeMove() then returns 1 but does not count it as a move: strength, move count and hand stay
  // the same.
  EXPECT_EQ(state().veiwTouchState({3, 3}), GameState::TOUCH_JEWEL_BOX_CHOOSE);
  EXPECT_EQ(state().veiwTouchState({3, 3}), GameState::TOUCH_JEWEL_BOX_CONFIRM);
  EXPECT_EQ(state().makeMove(3, 3), 1);

  EXPECT_EQ(Access::cell(state(), 3, 3), UNIT_EMPTY);
  EXPECT_EQ(Access::cell(state(), 2, 1), UNIT_MAIN_1);
  EXPECT_EQ(state().getMoveNum(), 0);
  EXPECT_EQ(player().getStrength(), 30);
  EXPECT_EQ(player().getScore(), 70);
  EXPECT_EQ(state().getNewUnit(), UNIT_MAIN_2);
}

TEST_F(GameStateMergeTest, RubyNeverBecomesASecondStorageCell) {
  // The last free cell touches the storage cell: every trial fills the board
  // and buries the three Taoists, so every trial earns the same 500.
  setBoard(R"(
     L 11 12 13 14 15
     . 16 17 18 19 21
    22 23 31  T 32 11
    12 13 14  T  T 15
    16 17 18 19 32 22
    23 31 32 11 12 13
  )");
  setHand(UNIT_RUBY);
  // The candidates around (0,4) are the storage cell above, the 16 on the right and the 22 below.
  // In a tie the first one tried stays, so the storage cell must be left out or the ruby would
  // turn into a copy of it.
  ASSERT_NE(state().judgeCurrentMove(0, 4), nullptr);

  EXPECT_EQ(Access::workingCell(state(), 0, 4), UNIT_MAIN_6) << "the first trial after the storage cell";
  EXPECT_EQ(Access::moveScore(state()), 500);
}

TEST_F(GameStateMergeTest, OpeningAJewelBoxDropsAPendingPreview) {
  setBoard(R"(
     L 11 12 13 14 15
    16 17 18 19 21 22
    23 31 32 11 12 13
    14 15 16 17 18 19
    21 22 23 25 31 32
    11 12 13  . 15 16
  )");
  setHand(UNIT_MAIN_4);
  ASSERT_EQ(state().veiwTouchState({3, 0}), GameState::TOUCH_NORMAL_CHOOSE);
  ASSERT_NE(state().judgeCurrentMove(3, 0), nullptr);
  // The test for a full board looks at the working board, so the uncommitted 14 at (3,0) counts
  // here.
  ASSERT_TRUE(state().isTheMapFiled()) << "the preview fills the last cell";

  ASSERT_EQ(state().veiwTouchState({3, 1}), GameState::TOUCH_JEWEL_BOX_CHOOSE);
  ASSERT_EQ(state().veiwTouchState({3, 1}), GameState::TOUCH_JEWEL_BOX_CONFIRM);
  // Opening the box has to start from the committed board. If the previewed 14 stayed, only the
  // box's own cell would be free and the count below would be 1.
  state().makeMove(3, 1);

  EXPECT_EQ(state().countMapBlankSpace(), 2) << "the box's cell and the previewed cell are free";
  EXPECT_EQ(state().isGameOver(), 0);
}

TEST_F(GameStateMergeTest, AddGoldPaysOneCoinOfAJewelBox) {
  player().setGold(20);
  // Each call pays 100, so two calls turn 20 into 220.
  state().addGold();
  state().addGold();
  EXPECT_EQ(player().getGold(), 220);
}

// Full boards: every other cell holds a unit that merges with none of its neighbours.
struct FilledCase {
  const char* name;
  const char* before;
  // The order in which the engine walks its enemies; the last entry of a list decides where their
  // graves merge.
  std::vector<MapPoint> taoistOrder;
  std::vector<MapPoint> generalOrder;
  UnitType hand;
  const char* after;
  std::vector<std::string> records;
  // The buried enemies in order: the placed one first, then Taoists, then Generals. The two fields
  // after this leave out the placed enemy.
  const char* dead;
  const char* deadTaoists;
  const char* deadGenerals;
  int score;
};

// All enemies turn into graves, 21, before any grave merges. That is why the General at (3,2) can
// end up in a group that starts from a Taoist's cell. The Taoists' graves are merged first, and
// the Generals' graves follow if they have not been used up by then.
TEST_F(GameStateMergeTest, FillingTheBoardBuriesEveryEnemy) {
  const char* const taoistPair = R"(
     L 16 13 14 15 16
    13 14 15 16 13 14
    15 16  T 14 15 16
    13 14  T  G 13 14
    15 16 13 14 15 16
    13 14 15 16 13  .
  )";
  const char* const generalTrio = R"(
     L 16 13 14 15 16
    13 14 15 16  T 14
    15 16  G 14 15 16
    13 14  G  G 13 14
    15 16 13 14 15 16
    13 14 15 16 13  .
  )";
  const char* const generalsInTheCorner = R"(
     L 16 13 14 15 16
    13 14 15 16 13 14
    15 16 13 14 15 16
    13 14 15 16 13 14
    15 16 13 14 15  G
    13 14 15 16  G  .
  )";
  const char* const taoistAndGraveInTheCorner = R"(
     L 16 13 14 15 16
    13 14 15 16 13 14
    15 16 13 14 15 16
    13 14 15 16 13 14
    15 16 13 14 15 21
    13 14 15 16  T  .
  )";
  // In the first case the 11 earns 5, then the graves at (2,3), (2,2) and (3,2) merge at (2,3),
  // the last listed Taoist, for 500. Swapping the Taoists moves the 22 to (2,2). In the third case
  // the lone Taoist leaves a 21 at (4,4) and the Generals merge at (2,2), their last entry. A
  // placed enemy earns 20 and gathers the graves at its own cell. In the last case the old grave
  // at (5,1) joins the merge but is not reported as dead.
  const FilledCase cases[] = {
      {"graves merge where the last listed Taoist stood", taoistPair, {{2, 2}, {2, 3}}, {{3, 2}}, UNIT_MAIN_1,
       R"( L 16 13 14 15 16
          13 14 15 16 13 14
          15 16 22 14 15 16
          13 14  .  . 13 14
          15 16 13 14 15 16
          13 14 15 16 13 11 )",
       {"11->11 @5,0", "21->22 @2,3 {2,3 2,2 3,2}"}, "2,2 2,3 3,2", "2,2 2,3", "3,2", 5 + 500},
      {"the other Taoist order moves the merge", taoistPair, {{2, 3}, {2, 2}}, {{3, 2}}, UNIT_MAIN_1,
       R"( L 16 13 14 15 16
          13 14 15 16 13 14
          15 16  . 14 15 16
          13 14 22  . 13 14
          15 16 13 14 15 16
          13 14 15 16 13 11 )",
       {"11->11 @5,0", "21->22 @2,2 {2,2 2,3 3,2}"}, "2,3 2,2 3,2", "2,3 2,2", "3,2", 5 + 500},
      {"Taoists first, then Generals from the last listed", generalTrio, {{4, 4}}, {{2, 3}, {3, 2}, {2, 2}},
       UNIT_MAIN_1,
       R"( L 16 13 14 15 16
          13 14 15 16 21 14
          15 16  . 14 15 16
          13 14 22  . 13 14
          15 16 13 14 15 16
          13 14 15 16 13 11 )",
       {"11->11 @5,0", "21->21 @4,4", "21->22 @2,2 {2,2 2,3 3,2}"}, "4,4 2,3 3,2 2,2", "4,4", "2,3 3,2 2,2",
       5 + 500},
      {"a Taoist that fills the board is buried with the rest", generalsInTheCorner, {}, {{4, 0}, {5, 1}},
       UNIT_TAOIST,
       R"( L 16 13 14 15 16
          13 14 15 16 13 14
          15 16 13 14 15 16
          13 14 15 16 13 14
          15 16 13 14 15  .
          13 14 15 16  . 22 )",
       {"42->22 @5,0 {5,0 4,0 5,1}"}, "5,0 4,0 5,1", "", "4,0 5,1", 20 + 500},
      {"a General that fills the board next to a Taoist", taoistAndGraveInTheCorner, {{4, 0}}, {},
       UNIT_GENERAL,
       R"( L 16 13 14 15 16
          13 14 15 16 13 14
          15 16 13 14 15 16
          13 14 15 16 13 14
          15 16 13 14 15  .
          13 14 15 16  . 22 )",
       {"41->22 @5,0 {5,0 4,0 5,1}"}, "5,0 4,0", "4,0", "", 20 + 500},
  };
  for (const FilledCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::unique_ptr<GameState> freshEngine = Access::create();
    GameState& fresh = *freshEngine;
    Access::setBoard(fresh, c.before);
    // Replaces the lists that setBoard() filled, since a picture alone cannot express the order a
    // case needs.
    Access::taoists(fresh).assign(c.taoistOrder.begin(), c.taoistOrder.end());
    Access::generals(fresh).assign(c.generalOrder.begin(), c.generalOrder.end());
    Access::hand(fresh) = c.hand;

    const JudgeResult* result = fresh.judgeCurrentMove(5, 0);

    // This loop sits in the test body, so a failed ASSERT here also skips the cases after it.
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(Access::workingBoard(fresh), normalised(c.after));
    EXPECT_EQ(boardtest::describeRecords(*result), c.records);
    EXPECT_EQ(boardtest::describePoints(result->deadEnemies), c.dead);
    EXPECT_EQ(boardtest::describePoints(Access::deadTaoists(fresh)), c.deadTaoists);
    EXPECT_EQ(boardtest::describePoints(Access::deadGenerals(fresh)), c.deadGenerals);
    EXPECT_EQ(Access::moveScore(fresh), c.score);
  }
}

TEST_F(GameStateMergeTest, CommittingABurialEmptiesTheEnemyLists) {
  setBoard(R"(
     L 16 13 14 15 16
    13 14 15 16 13 14
    15 16  T 14 15 16
    13 14  T  G 13 14
    15 16 13 14 15 16
    13 14 15 16 13  .
  )");
  setHand(UNIT_MAIN_1);
  // The trapped numbers are these totals minus the enemies still listed. Once the burial has
  // emptied both lists they come to 1 - 0 and 2 - 0.
  Access::generalNum(state()) = 1;
  Access::taoistNum(state()) = 2;
  ScriptedRandom random;
  random.setFallback(0);

  judgeAndCommit(5, 0);

  EXPECT_TRUE(Access::generals(state()).empty());
  EXPECT_TRUE(Access::taoists(state()).empty());
  // No order is assigned here, and setBoard() lists the Taoist at (2,3) last, so the three graves
  // merge there.
  EXPECT_EQ(Access::cell(state(), 2, 3), UNIT_REMAINS_2);
  EXPECT_EQ(Access::cell(state(), 5, 0), UNIT_MAIN_1);
  EXPECT_EQ(player().getScore(), 505);
  EXPECT_EQ(state().getEnemyGeneraTrapedlNum(), 1);
  EXPECT_EQ(state().getEnemyTaoistTrapedNum(), 2);
}

}  // namespace
