/*
 * Checks how Generals are trapped when a unit is placed and how Generals and Taoists move on their
 * turn. The trap tests run tables of cases through one helper, which judges a move on a new engine
 * and compares the working board, the merge records, the dead and the score. Later tests commit
 * moves to see which enemies stay listed, then call the two enemy turns with scripted draws. The
 * order of the enemy lists matters throughout: it decides where graves merge and who moves first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/BoardFixture.h"

namespace {

using GameStateEnemiesTest = BoardTest;

// One judged move with everything it should produce. An empty `generalOrder` keeps the order that
// loading the board gives. `dead` and `deadGenerals` are separate because a General placed into a
// trap appears twice in the first and once in the second.
struct TrapCase {
  const char* name;
  const char* before;
  std::vector<MapPoint> generalOrder;
  UnitType hand;
  MapPoint at;
  const char* after;
  std::vector<std::string> records;
  const char* dead;
  const char* deadGenerals;
  int score;
};

// Takes a pointer range, so that tables of different lengths share one body.
void runTrapCases(const TrapCase* begin, const TrapCase* end) {
  using Access = GameStateTestAccess;
  for (const TrapCase* c = begin; c != end; ++c) {
    SCOPED_TRACE(c->name);
    // A new engine for each case keeps lists, counters and scores of one case out of the next.
    const std::unique_ptr<GameState> freshEngine = Access::create();
    GameState& fresh = *freshEngine;
    Access::setBoard(fresh, c->before);
    // Has to follow setBoard, so that the case's order is the one in force when the move is
    // judged.
    if (!c->generalOrder.empty()) Access::generals(fresh).assign(c->generalOrder.begin(), c->generalOrder.end());
    Access::hand(fresh) = c->hand;

    const JudgeResult* result = fresh.judgeCurrentMove(c->at.x, c->at.y);

    // A fatal failure returns from this helper, so the remaining cases of the table are then not
    // run.
    ASSERT_NE(result, nullptr);
    // The move is judged but not committed, hence the working board is read here.
    EXPECT_EQ(Access::workingBoard(fresh), normalised(c->after));
    EXPECT_EQ(boardtest::describeRecords(*result), c->records);
    EXPECT_EQ(boardtest::describePoints(result->deadEnemies), c->dead);
    EXPECT_EQ(boardtest::describePoints(Access::deadGenerals(fresh)), c->deadGenerals);
    EXPECT_EQ(Access::moveScore(fresh), c->score);
  }
}

TEST_F(GameStateEnemiesTest, PlacedGeneralIsTrappedOrStaysFree) {
  // A General is free as long as its group touches an empty cell or a Taoist. Placing one scores
  // 20. In the second case two new graves and the old one at (2,1) make three, which merge into a
  // 22 at the placed cell for another 500.
  const TrapCase cases[] = {
      {"a one-cell hole makes a grave at once",
       R"( L  .  .  .  .  .
           .  .  .  .  .  .
           .  . 12  .  .  .
           . 14  . 15  .  .
           .  . 16  .  .  .
           .  .  .  .  .  . )",
       {}, UNIT_GENERAL, {2, 2},
       R"( L  .  .  .  .  .
           .  .  .  .  .  .
           .  . 12  .  .  .
           . 14 21 15  .  .
           .  . 16  .  .  .
           .  .  .  .  .  . )",
       {"41->21 @2,2"}, "2,2 2,2", "2,2", 20},
      {"it joins a walled-in General and their graves merge with a third",
       R"( L  .  .  .  .  .
           .  . 12  .  .  .
           . 11  G 13  .  .
           . 14  . 15  .  .
           .  . 21  .  .  .
           .  .  .  .  .  . )",
       {}, UNIT_GENERAL, {2, 2},
       R"( L  .  .  .  .  .
           .  . 12  .  .  .
           . 11  . 13  .  .
           . 14 22 15  .  .
           .  .  .  .  .  .
           .  .  .  .  .  . )",
       {"41->22 @2,2 {2,2 2,3 2,1}"}, "2,2 2,2 2,3", "2,2 2,3", 20 + 500},
      {"a Taoist next to it counts as free",
       R"( L  .  .  .  .  .
           .  . 12  .  .  .
           . 11  T 13  .  .
           . 14  . 15  .  .
           .  . 16  .  .  .
           .  .  .  .  .  . )",
       {}, UNIT_GENERAL, {2, 2},
       R"( L  .  .  .  .  .
           .  . 12  .  .  .
           . 11  T 13  .  .
           . 14  G 15  .  .
           .  . 16  .  .  .
           .  .  .  .  .  . )",
       {"41->41 @2,2"}, "", "", 20},
      {"a Taoist is never trapped",
       R"( L  .  .  .  .  .
           .  .  .  .  .  .
           .  . 12  .  .  .
           . 14  . 15  .  .
           .  . 16  .  .  .
           .  .  .  .  .  . )",
       {}, UNIT_TAOIST, {2, 2},
       R"( L  .  .  .  .  .
           .  .  .  .  .  .
           .  . 12  .  .  .
           . 14  T 15  .  .
           .  . 16  .  .  .
           .  .  .  .  .  . )",
       {"42->42 @2,2"}, "", "", 20},
  };
  runTrapCases(std::begin(cases), std::end(cases));
}

// Two Generals whose only free cell is (1,2); a grave below them at (3,2).
const char* const kGeneralPair = R"(
   L  .  .  .  .  .
   .  . 13  .  .  .
   . 12  G 15  .  .
   .  .  G 21  .  .
   .  . 14  .  .  .
   .  .  .  .  .  .
)";

TEST_F(GameStateEnemiesTest, FillingTheLastFreeCellTrapsTheWholeGroup) {
  // The first two cases share a board and differ in list order alone. The General listed last
  // becomes the anchor, so the 22 appears at (2,3) in one and at (2,2) in the other, while the
  // dead are reported in the same order both times. Two new graves and the one at (3,2) make the
  // three a merge needs; in the last case that third grave is absent, so both stay 21 and the
  // score is just the 5 for the placed 11.
  const TrapCase cases[] = {
      {"graves merge at the General listed last", kGeneralPair, {{2, 2}, {2, 3}}, UNIT_MAIN_1, {1, 2},
       R"( L  .  .  .  .  .
           .  . 13  .  .  .
           . 12 22 15  .  .
           . 11  .  .  .  .
           .  . 14  .  .  .
           .  .  .  .  .  . )",
       {"11->11 @1,2", "41->22 @2,3 {2,3 2,2 3,2}"}, "2,2 2,3", "2,2 2,3", 5 + 500},
      {"the other list order moves the anchor", kGeneralPair, {{2, 3}, {2, 2}}, UNIT_MAIN_1, {1, 2},
       R"( L  .  .  .  .  .
           .  . 13  .  .  .
           . 12  . 15  .  .
           . 11 22  .  .  .
           .  . 14  .  .  .
           .  .  .  .  .  . )",
       {"11->11 @1,2", "41->22 @2,2 {2,2 2,3 3,2}"}, "2,2 2,3", "2,2 2,3", 5 + 500},
      {"without a third grave two graves stay",
       R"( L  .  .  .  .  .
           .  . 13  .  .  .
           . 12  G 15  .  .
           .  .  G 16  .  .
           .  . 14  .  .  .
           .  .  .  .  .  . )",
       {}, UNIT_MAIN_1, {1, 2},
       R"( L  .  .  .  .  .
           .  . 13  .  .  .
           . 12 21 15  .  .
           . 11 21 16  .  .
           .  . 14  .  .  .
           .  .  .  .  .  . )",
       {"11->11 @1,2", "41->21 @2,3"}, "2,2 2,3", "2,2 2,3", 5},
  };
  runTrapCases(std::begin(cases), std::end(cases));
}

TEST_F(GameStateEnemiesTest, TrappedGroupsAroundThePlacedCell) {
  // In the first case the group (1,2), (1,3), (2,3) touches the placed cell at both ends, yet it
  // gives one record and one 500. In the second case the list starts with (3,2), but the group at
  // (1,2) is recorded first because its side of the placed cell is looked at first. The placed 11
  // keeps the two graves apart, so they do not merge.
  const TrapCase cases[] = {
      {"a group touching from two sides is merged once",
       R"( L  .  .  .  .  .
           . 15 16  .  .  .
          14  G  G 12  .  .
          12  G  . 13  .  .
           . 13 14  .  .  .
           .  .  .  .  .  . )",
       {}, UNIT_MAIN_1, {2, 2},
       R"( L  .  .  .  .  .
           . 15 16  .  .  .
          14  . 22 12  .  .
          12  . 11 13  .  .
           . 13 14  .  .  .
           .  .  .  .  .  . )",
       {"11->11 @2,2", "41->22 @2,3 {2,3 1,3 1,2}"}, "1,2 1,3 2,3", "1,2 1,3 2,3", 5 + 500},
      {"separate groups are handled in neighbour order, not list order",
       R"( L  .  .  .  .  .
           .  .  .  .  .  .
           . 15 12 13  .  .
          14  G  .  G 12  .
           . 16 13 14  .  .
           .  .  .  .  .  . )",
       {{3, 2}, {1, 2}}, UNIT_MAIN_1, {2, 2},
       R"( L  .  .  .  .  .
           .  .  .  .  .  .
           . 15 12 13  .  .
          14 21 11 21 12  .
           . 16 13 14  .  .
           .  .  .  .  .  . )",
       {"11->11 @2,2", "41->21 @1,2", "41->21 @3,2"}, "1,2 3,2", "1,2 3,2", 5},
  };
  runTrapCases(std::begin(cases), std::end(cases));
}

TEST_F(GameStateEnemiesTest, JewelBoxMadeNextToAGeneralKeepsItFree) {
  // The General at (2,3) is walled in but for (2,2).
  const char* const before = R"(
     L  .  .  .  .  .
     .  . 12  .  .  .
     . 11  G 13  .  .
    18 18  . 19  .  .
     .  . 19  .  .  .
     .  .  .  .  .  .
  )";
  // Both cases fill the General's last way out at (2,2). The 18 first merges with the two 18s on
  // its left, and the 19 this makes merges with the 19s at (3,2) and (2,1) into a 98. That box
  // does not close the cell for the General, whereas a plain 11 in the same place does.
  const TrapCase cases[] = {
      {"the box leaves at once, so it counts as free", before, {}, UNIT_MAIN_8, {2, 2},
       R"( L  .  .  .  .  .
           .  . 12  .  .  .
           . 11  G 13  .  .
           .  . 98  .  .  .
           .  .  .  .  .  .
           .  .  .  .  .  . )",
       {"18->98 @2,2 {2,2 1,2 0,2} {2,2 3,2 2,1}"}, "", "", 30000},
      {"a unit that merges nothing traps it", before, {}, UNIT_MAIN_1, {2, 2},
       R"( L  .  .  .  .  .
           .  . 12  .  .  .
           . 11 21 13  .  .
          18 18 11 19  .  .
           .  . 19  .  .  .
           .  .  .  .  .  . )",
       {"11->11 @2,2", "41->21 @2,3"}, "2,3", "2,3", 5},
  };
  runTrapCases(std::begin(cases), std::end(cases));
}

TEST_F(GameStateEnemiesTest, CommitListsSurvivorsAndDropsTheDead) {
  setBoard(kGeneralPair);
  setHand(UNIT_MAIN_1);
  ScriptedRandom random;
  // Committing may draw numbers that this test does not look at; the fallback answers them with 0,
  // so no script is needed.
  random.setFallback(0);
  judgeAndCommit(1, 2);
  EXPECT_TRUE(Access::generals(state()).empty());
  // The merged grave stands at (2,3), so loading the picture listed that General last.
  EXPECT_EQ(Access::cell(state(), 2, 3), UNIT_REMAINS_2);

  setHand(UNIT_GENERAL);
  judgeAndCommit(4, 4);
  setHand(UNIT_TAOIST);
  judgeAndCommit(5, 5);
  setHand(UNIT_GENERAL);
  judgeAndCommit(4, 0);

  // New enemies are appended in the order they were placed: (4,0) comes after (4,4), although cell
  // order would put it first.
  EXPECT_EQ(boardtest::describePoints(Access::generals(state())), "4,4 4,0");
  EXPECT_EQ(boardtest::describePoints(Access::taoists(state())), "5,5");
  // Counts the two Generals placed by moves. The pair that came with the picture is not included.
  EXPECT_EQ(Access::generalNum(state()), 2);
  EXPECT_EQ(Access::taoistNum(state()), 1);
}

TEST_F(GameStateEnemiesTest, GeneralPlacedInAHoleIsCountedButNotListed) {
  setBoard(R"(
     L  .  .  .  .  .
     .  .  .  .  .  .
     .  . 12  .  .  .
     . 14  . 15  .  .
     .  . 16  .  .  .
     .  .  .  .  .  .
  )");
  setHand(UNIT_GENERAL);
  ScriptedRandom random;
  random.setFallback(0);
  judgeAndCommit(2, 2);

  EXPECT_TRUE(Access::generals(state()).empty());
  EXPECT_EQ(Access::cell(state(), 2, 2), UNIT_REMAINS_1);
  // The counter goes up when the General is placed, even though the same move kills it. It
  // therefore cannot be used as the number of Generals on the board.
  EXPECT_EQ(Access::generalNum(state()), 1);
  EXPECT_EQ(state().getEnemyGeneraTrapedlNum(), 1);
}

// A raw random number and the cell it should lead to.
struct WalkCase {
  long draw;
  MapPoint to;
};

TEST_F(GameStateEnemiesTest, GeneralWalksToADrawnEmptyNeighbour) {
  // Empty neighbours in offset order: (1,2), (3,2), (2,1); (2,3) is taken.
  const char* const before = R"(
     L  .  .  .  .  .
     .  .  .  .  .  .
     .  . 11  .  .  .
     .  .  G  .  .  .
     .  .  .  .  .  .
     .  .  .  .  .  .
  )";
  // The draw is taken modulo the number of empty neighbours, here 3: 4 gives index 1, 5 gives
  // index 2, and 2147483647 gives index 1 again. The last one covers the largest 32-bit value.
  const WalkCase cases[] = {{0, {1, 2}}, {4, {3, 2}}, {5, {2, 1}}, {2147483647, {3, 2}}};
  for (const WalkCase& c : cases) {
    SCOPED_TRACE(c.draw);
    const std::unique_ptr<GameState> freshEngine = Access::create();
    GameState& fresh = *freshEngine;
    Access::setBoard(fresh, before);
    ScriptedRandom random{c.draw};

    const EnemyMoveList* moves = fresh.enemyGeneralMove();

    ASSERT_NE(moves, nullptr);
    EXPECT_EQ(boardtest::describePoints(moves->from), "2,2");
    EXPECT_EQ(moves->to, std::vector<MapPoint>{c.to});
    EXPECT_EQ(Access::cell(fresh, 2, 2), UNIT_EMPTY);
    EXPECT_EQ(Access::cell(fresh, c.to.x, c.to.y), UNIT_GENERAL);
    // Board and list have to change together, since the next turn finds its Generals through the
    // list.
    EXPECT_EQ(Access::generals(fresh), std::list<MapPoint>{c.to});
    // The single scripted number is used up, so one walk costs one draw.
    EXPECT_EQ(random.remaining(), 0);
  }
}

TEST_F(GameStateEnemiesTest, EachGeneralSeesTheMovesBeforeItAndAStuckOneDrawsNothing) {
  setBoard(R"(
     L  .  .  .  .  .
     . 11  G 12  .  .
     .  .  .  .  .  .
     . 13  G 14  .  .
     .  . 15  .  . 16
     .  .  .  . 11  G
  )");
  // Sets the turn order by hand, with the stuck General first, so that a draw wasted on it would
  // show.
  Access::generals(state()) = {{5, 0}, {2, 2}, {2, 4}};
  // (5,0) is boxed in; (2,2) can only go to (2,3), after which (2,4) can only go to (2,5).
  ScriptedRandom random{0, 1};

  const EnemyMoveList* moves = state().enemyGeneralMove();

  ASSERT_NE(moves, nullptr);
  // The stuck General still has an entry, with equal cells in `from` and `to`, so the two lists
  // stay the same length.
  EXPECT_EQ(boardtest::describePoints(moves->from), "5,0 2,2 2,4");
  EXPECT_EQ(boardtest::describePoints(moves->to), "5,0 2,3 2,5");
  EXPECT_EQ(boardtest::describePoints(Access::generals(state())), "5,0 2,3 2,5");
  EXPECT_EQ(board(), normalised(R"(
     L  .  G  .  .  .
     . 11  . 12  .  .
     .  .  G  .  .  .
     . 13  . 14  .  .
     .  . 15  .  . 16
     .  .  .  . 11  G
  )"));
  EXPECT_EQ(random.remaining(), 0);
}

TEST_F(GameStateEnemiesTest, EnemyTurnsWithoutEnemiesReturnNull) {
  setBoard(R"(
     L  .  .  .  .  .
     .  .  .  .  .  .
     .  .  T  .  .  .
     .  .  .  .  .  .
     .  .  .  .  .  .
     .  .  .  .  .  .
  )");
  ScriptedRandom random{0};
  // Null means that no enemy of this kind is on the board, even if the other kind is; the Taoist
  // here does not count for the Generals' turn.
  EXPECT_EQ(state().enemyGeneralMove(), nullptr);
  EXPECT_NE(state().enemyTaoistMove(), nullptr);

  setBoard(R"(
     L  .  .  .  .  .
     .  .  .  .  .  .
     .  .  G  .  .  .
     .  .  .  .  .  .
     .  .  .  .  .  .
     .  .  .  .  .  .
  )");
  EXPECT_EQ(state().enemyTaoistMove(), nullptr);
}

TEST_F(GameStateEnemiesTest, TaoistFliesToADrawnEmptyCellInRowOrder) {
  // Empty cells in row order: (1,3), (4,0), (5,5).
  const char* const before = R"(
     L 16 13 14 15  .
    13 14 15 16 13 14
    15  . 13 14 15 16
    13 14  T 16 13 14
    15 16 13 14 15 16
    13 14 15 16  . 14
  )";
  // With three empty cells the draw is taken modulo 3, so 4 picks index 1. Row order runs over x
  // before y, which puts (4,0) ahead of (5,5). The Taoist's own cell is not among the choices.
  const WalkCase cases[] = {{0, {1, 3}}, {4, {4, 0}}, {2, {5, 5}}};
  for (const WalkCase& c : cases) {
    SCOPED_TRACE(c.draw);
    const std::unique_ptr<GameState> freshEngine = Access::create();
    GameState& fresh = *freshEngine;
    Access::setBoard(fresh, before);
    ScriptedRandom random{c.draw};

    const EnemyMoveList* moves = fresh.enemyTaoistMove();

    ASSERT_NE(moves, nullptr);
    EXPECT_EQ(boardtest::describePoints(moves->from), "2,2");
    EXPECT_EQ(moves->to, std::vector<MapPoint>{c.to});
    EXPECT_EQ(Access::cell(fresh, 2, 2), UNIT_EMPTY);
    EXPECT_EQ(Access::cell(fresh, c.to.x, c.to.y), UNIT_TAOIST);
    EXPECT_EQ(Access::taoists(fresh), std::list<MapPoint>{c.to});
    EXPECT_EQ(random.remaining(), 0);
  }
}

// A Taoist without an empty cell is reported as moving from its cell to the same cell, which a
// caller must tell apart from the null result of a turn without Taoists.
TEST_F(GameStateEnemiesTest, TaoistWithoutRoomStays) {
  const char* const full = R"(
     L 16 13 14 15 16
    13 14 15 16 13 14
    15 16 13 14 15 16
    13 14  T 16 13 14
    15 16 13 14 15 16
    13 14 15 16 13 14
  )";
  setBoard(full);
  // The script is empty, as there is no cell to choose and so nothing to draw for.
  ScriptedRandom random;

  const EnemyMoveList* moves = state().enemyTaoistMove();

  ASSERT_NE(moves, nullptr);
  EXPECT_EQ(boardtest::describePoints(moves->from), "2,2");
  EXPECT_EQ(boardtest::describePoints(moves->to), "2,2");
  EXPECT_EQ(board(), normalised(full));
}

TEST_F(GameStateEnemiesTest, SecondTaoistMayTakeTheCellTheFirstLeft) {
  setBoard(R"(
     L 16 13 14 15 16
    13 14 15 16  . 14
    15 16 13  T 15 16
    13 14 15 16 13 14
    15  T 13 14 15 16
    13 14 15 16 13 14
  )");
  // One empty cell is open to each Taoist in turn, so both draws give index 0. The first flies
  // from (1,1) to (4,4), which fills the only gap and opens (1,1) for the second.
  ScriptedRandom random{0, 0};

  const EnemyMoveList* moves = state().enemyTaoistMove();

  ASSERT_NE(moves, nullptr);
  EXPECT_EQ(boardtest::describePoints(moves->from), "1,1 3,3");
  EXPECT_EQ(boardtest::describePoints(moves->to), "4,4 1,1");
  EXPECT_EQ(boardtest::describePoints(Access::taoists(state())), "4,4 1,1");
  // The cell the last Taoist left is the board's one empty cell after the turn.
  EXPECT_EQ(Access::cell(state(), 3, 3), UNIT_EMPTY);
}

}  // namespace
