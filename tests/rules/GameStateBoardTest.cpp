/*
 * Checks how the engine reads its board and how it lays out a level's first position. The fixture
 * loads pictures into the committed board, and some tests then give the working board different
 * contents to show which of the two a query reads. Start layouts are driven by scripted draws
 * where exact cells matter, and by a seeded generator where only the number of units does. Tests
 * of initMap and reset first fill the state with leftovers, so that a value which is not cleared
 * shows up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/BoardFixture.h"

namespace {

using GameStateBoardTest = BoardTest;

const char* const kEmptyBoard = R"(
   L  .  .  .  .  .
   .  .  .  .  .  .
   .  .  .  .  .  .
   .  .  .  .  .  .
   .  .  .  .  .  .
   .  .  .  .  .  .
)";

TEST_F(GameStateBoardTest, BlankSpaceAndFilledReadTheWorkingBoard) {
  setBoard(kEmptyBoard);
  // There are 36 cells, and the storage cell holds a unit of its own, which leaves 35.
  EXPECT_EQ(state().countMapBlankSpace(), 35);
  EXPECT_FALSE(state().isTheMapFiled());

  setBoard(boardtest::pictureWithFreeCells(1));
  EXPECT_EQ(state().countMapBlankSpace(), 1);
  EXPECT_FALSE(state().isTheMapFiled());

  // A move being judged fills the last cell on the working board only.
  Access::setWorkingBoard(state(), boardtest::pictureWithFreeCells(0));
  EXPECT_EQ(state().countMapBlankSpace(), 0);
  EXPECT_TRUE(state().isTheMapFiled());
  // countUnit still finds the one empty cell of the committed board, while the two queries above
  // already see the full working board.
  EXPECT_EQ(state().countUnit(UNIT_EMPTY), 1);
}

TEST_F(GameStateBoardTest, CountUnitReadsTheCommittedBoard) {
  setBoard(R"(
     L  .  .  .  .  .
     .  .  G  .  .  .
     .  . 11 11  .  .
     .  .  .  . 12  .
     .  .  .  .  .  .
    11  .  .  .  .  .
  )");
  // With nothing but the storage cell on the working board, a count taken from it would find none
  // of the units expected below.
  Access::setWorkingBoard(state(), kEmptyBoard);
  EXPECT_EQ(state().countUnit(UNIT_MAIN_1), 3);
  EXPECT_EQ(state().countUnit(UNIT_MAIN_2), 1);
  EXPECT_EQ(state().countUnit(UNIT_GENERAL), 1);
  EXPECT_EQ(state().countUnit(UNIT_LOCKER), 1);
  EXPECT_EQ(state().countUnit(UNIT_MAIN_3), 0);
}

// Copies the 36 ids out of the engine's array, so that a comparison works on values and prints
// whole vectors when it fails.
std::vector<int> blockIds(GameState& state) {
  const int* ids = state.getMapBlockId();
  return std::vector<int>(ids, ids + 36);
}

TEST_F(GameStateBoardTest, BlockGridOfTheEmptyBoard) {
  setBoard(kEmptyBoard);
  // Row by row in storage order: cell (x, y) is element x * 6 + y.
  const std::vector<int> expected = {
      30115, 30110, 30110, 30110, 30113, 30148,  // x = 0
      30112, 30107, 30107, 30107, 30133, 30113,  // x = 1
      30112, 30107, 30107, 30107, 30107, 30111,  // x = 2
      30112, 30107, 30107, 30107, 30107, 30111,  // x = 3
      30112, 30107, 30107, 30107, 30107, 30111,  // x = 4
      30116, 30109, 30109, 30109, 30109, 30114,  // x = 5
  };
  // The storage cell counts as closed and gets 30148 itself. It also shapes its neighbours: (0,4)
  // and (1,5) lose a side and both become 30113, while (1,4) keeps four open sides but loses one
  // corner and becomes 30133.
  EXPECT_EQ(blockIds(state()), expected);
}

TEST_F(GameStateBoardTest, BlockGridIsRebuiltFromTheCommittedBoardOnEveryCall) {
  setBoard(kEmptyBoard);
  // This first call leaves the grid of an empty board behind, so an id that the second call did
  // not rebuild would differ from the expected values.
  state().getMapBlockId();
  // A lone hole: every neighbour is taken.
  setBoard(R"(
     L 11 12 13 14 15
    16 17 18 19 21 22
    23 24 25 31 32 11
    12 13  . 14 15 16
    17 18 19 21 22 23
    24 25 31 32 11 12
  )");
  Access::setWorkingBoard(state(), kEmptyBoard);
  const std::vector<int> ids = blockIds(state());
  for (int x = 0; x < 6; ++x) {
    for (int y = 0; y < 6; ++y) {
      SCOPED_TRACE("cell " + std::to_string(x) + "," + std::to_string(y));
      // The hole has no open side and gets 30105; the taken cells get 30148 even where they border
      // the hole, as (2,3) does.
      EXPECT_EQ(ids[x * 6 + y], x == 2 && y == 2 ? 30105 : 30148);
    }
  }
}

// One board and the id expected at a single cell of it. `open` and `openUnits` run in parallel, so
// both need the same length.
struct BlockCase {
  const char* name;
  std::vector<MapPoint> open;  ///< cells left empty (or holding enemies) in a board of units
  std::vector<UnitType> openUnits;  ///< what each open cell holds
  MapPoint cell;
  int expected;
};

/// A board of units in which only the listed cells are open.
std::string pictureWithOpenCells(const BlockCase& c) {
  boardtest::Cells cells = boardtest::parseBoard(boardtest::pictureWithFreeCells(0));
  // Overwrites cells of a board that starts without a free one, so the sides and corners that are
  // open are exactly those a case lists.
  for (size_t i = 0; i < c.open.size(); ++i) cells[c.open[i].x][c.open[i].y] = c.openUnits[i];
  return boardtest::drawBoard(cells);
}

TEST_F(GameStateBoardTest, BlockIdFollowsOpenSidesAndDiagonals) {
  const UnitType E = UNIT_EMPTY, G = UNIT_GENERAL, T = UNIT_TAOIST;
  // Directions here follow the storage array, not the picture: right is y + 1 and down is x + 1.
  // For cell (2,2), right is therefore (2,3), down is (3,2) and the up-right corner is (1,3).
  // Generals and Taoists count as open in the same way as empty cells, which is why some cases put
  // them at the neighbour.
  const BlockCase cases[] = {
      {"right only, through a General", {{2, 2}, {2, 3}}, {E, G}, {2, 2}, 30104},
      {"left only", {{2, 2}, {2, 3}}, {E, G}, {2, 3}, 30103},
      {"down only", {{2, 2}, {3, 2}}, {E, T}, {2, 2}, 30106},
      {"up only", {{2, 2}, {3, 2}}, {E, T}, {3, 2}, 30108},
      {"up and down", {{1, 2}, {2, 2}, {3, 2}}, {E, E, E}, {2, 2}, 30101},
      {"right and left", {{2, 1}, {2, 2}, {2, 3}}, {E, E, E}, {2, 2}, 30102},
      {"right and down, corner closed", {{2, 2}, {2, 3}, {3, 2}}, {E, E, E}, {2, 2}, 30127},
      {"right and down, corner open", {{2, 2}, {2, 3}, {3, 2}, {3, 3}}, {E, E, E, E}, {2, 2}, 30115},
      {"down and left, corner open", {{2, 2}, {2, 3}, {3, 2}, {3, 3}}, {E, E, E, E}, {2, 3}, 30113},
      {"up and right, corner open", {{2, 2}, {2, 3}, {3, 2}, {3, 3}}, {E, E, E, E}, {3, 2}, 30116},
      {"up and left, corner open", {{2, 2}, {2, 3}, {3, 2}, {3, 3}}, {E, E, E, E}, {3, 3}, 30114},
      {"all sides, no corner", {{2, 2}, {1, 2}, {3, 2}, {2, 1}, {2, 3}}, {E, E, E, E, E}, {2, 2}, 30147},
      {"all sides, up-right corner", {{2, 2}, {1, 2}, {3, 2}, {2, 1}, {2, 3}, {1, 3}},
       {E, E, E, E, E, E}, {2, 2}, 30142},
      {"all sides, down-left corner", {{2, 2}, {1, 2}, {3, 2}, {2, 1}, {2, 3}, {3, 1}},
       {E, E, E, E, E, E}, {2, 2}, 30144},
      {"three sides, up-left corner", {{2, 2}, {1, 2}, {3, 2}, {2, 1}, {1, 1}},
       {E, E, E, E, E}, {2, 2}, 30121},
      {"a unit is never open", {{2, 3}}, {E}, {2, 2}, 30148},
  };
  for (const BlockCase& c : cases) {
    SCOPED_TRACE(c.name);
    setBoard(pictureWithOpenCells(c));
    // Uses the same x * 6 + y index as the grid tests above.
    EXPECT_EQ(blockIds(state())[c.cell.x * 6 + c.cell.y], c.expected);
  }
}

// Writes each entry as "x,y=unit" and keeps the order, so that a comparison also covers the
// sequence in which cells were recorded.
std::vector<std::string> describeLayout(const std::vector<MapState>& layout) {
  std::vector<std::string> entries;
  for (const MapState& entry : layout) {
    entries.push_back(std::to_string(entry.point.x) + "," + std::to_string(entry.point.y) + "=" +
                      std::to_string(static_cast<int>(entry.unit)));
  }
  return entries;
}

TEST_F(GameStateBoardTest, InitMapPlacesTheEndlessStartUnitsAtRandomCells) {
  // x then y per unit; the first try hits the storage cell and the second unit
  // first hits the cell the first one took, so both draw again.
  ScriptedRandom random{6, 11, 0, 0,   // 11 at (0,0) after (0,5)
                        0, 0, 1, 0,    // 11 at (1,0) after (0,0)
                        2, 0, 3, 0, 4, 0, 5, 0, 0, 1, 1, 1, 2, 1, 3, 1,
                        0, 2, 1, 2, 2, 2, 3, 2, 4, 2,  // five 12s
                        5, 5,                          // 31
                        5, 4,                          // 13
                        79};  // the hand: 13 repeats, as the last placed unit is the previous one
  // A full board, a stored unit and a score are left over from earlier play; initMap has to clear
  // all three before it places anything.
  setBoard(boardtest::pictureWithFreeCells(0));
  Access::lockerUnit(state()) = UNIT_MAIN_2;
  player().setScore(300);

  state().initMap();

  EXPECT_EQ(board(), normalised(R"(
     L  .  .  .  . 31
     .  .  .  .  . 13
     .  .  .  .  .  .
    12 12 12 12 12  .
    11 11 11 11  .  .
    11 11 11 11 11 11
  )"));
  EXPECT_EQ(state().getNewUnit(), UNIT_MAIN_3);
  EXPECT_EQ(random.remaining(), 0);
  // 17 units at two draws each make 34, the two rejected tries add 4 and the hand adds 1.
  EXPECT_EQ(random.drawCount(), 39);
  EXPECT_EQ(state().getLockerUnit(), UNIT_EMPTY);
  EXPECT_EQ(player().getScore(), 0);
  EXPECT_TRUE(Access::generals(state()).empty());
  // The layout lists the storage cell first and then the units in the order they were placed.
  // Rejected tries leave no entry.
  EXPECT_EQ(describeLayout(state().getGameMap()),
            (std::vector<std::string>{"0,5=97", "0,0=11", "1,0=11", "2,0=11", "3,0=11", "4,0=11", "5,0=11",
                                      "0,1=11", "1,1=11", "2,1=11", "3,1=11", "0,2=12", "1,2=12", "2,2=12",
                                      "3,2=12", "4,2=12", "5,5=31", "5,4=13"}));
}

TEST_F(GameStateBoardTest, InitMapWithTheRealGeneratorPlacesEveryStartUnit) {
  // The seed makes a failure repeatable. The checks themselves hold for other cells too, because
  // they count units and do not look at positions.
  engine::seedRandom(2024);
  state().initMap();
  EXPECT_EQ(state().countUnit(UNIT_MAIN_1), 10);
  EXPECT_EQ(state().countUnit(UNIT_MAIN_2), 5);
  EXPECT_EQ(state().countUnit(UNIT_STONE_1), 1);
  EXPECT_EQ(state().countUnit(UNIT_MAIN_3), 1);
  EXPECT_EQ(state().countUnit(UNIT_LOCKER), 1);
  EXPECT_EQ(Access::cell(state(), 0, 5), UNIT_LOCKER);
  // The storage cell plus 10 + 5 + 1 + 1 start units.
  EXPECT_EQ(state().getGameMap().size(), 18u);
  const UnitType hand = state().getNewUnit();
  // The hand depends on the draw, so it is checked against a set of values and not against a
  // single one.
  EXPECT_TRUE(hand == 11 || hand == 12 || hand == 13 || hand == 14 || hand == 41 || hand == 42 ||
              hand == 51 || hand == 52)
      << hand;
}

TEST_F(GameStateBoardTest, InitMapPutsStartGeneralsOnlyWhereTheyStayFree) {
  // Four 13s wall in (2,2); the General drawn there first must go elsewhere.
  GameInfoTestAccess::levelInfo().initUnits = {{13, 4}, {41, 1}};
  // The first four pairs are (1,2), (2,3), (3,2) and (2,1), the four neighbours of (2,2).
  ScriptedRandom random{1, 2, 2, 3, 3, 2, 2, 1,  // the walls
                        2, 2,                    // the hole: the General would be trapped
                        4, 4,                    // accepted
                        999, 0};                 // the hand (no repeat, then 11)
  state().initMap();

  EXPECT_EQ(board(), normalised(R"(
     L  .  .  .  .  .
     .  .  .  .  G  .
     .  . 13  .  .  .
     . 13  . 13  .  .
     .  . 13  .  .  .
     .  .  .  .  .  .
  )"));
  // The rejected try at (2,2) leaves no trace: the list and the counter know just the General at
  // (4,4), and the hole is still empty in the picture above.
  EXPECT_EQ(boardtest::describePoints(Access::generals(state())), "4,4");
  EXPECT_EQ(Access::generalNum(state()), 1);
  EXPECT_EQ(random.remaining(), 0);
}

TEST_F(GameStateBoardTest, InitMapFinishesWhenTheBoardRunsOutOfCells) {
  // Asks for 40 units where 35 cells are free. Placement has to stop once the board is full, since
  // drawing again until a free cell turns up would not end.
  GameInfoTestAccess::levelInfo().initUnits = {{11, 40}};
  engine::seedRandom(7);
  state().initMap();
  EXPECT_EQ(state().countUnit(UNIT_MAIN_1), 35);
  EXPECT_EQ(state().countUnit(UNIT_LOCKER), 1);
}

TEST_F(GameStateBoardTest, InitMapFinishesWhenNoCellKeepsAGeneralFree) {
  // After 34 units the last free cell is walled in on every side.
  GameInfoTestAccess::levelInfo().initUnits = {{11, 34}, {41, 1}};
  engine::seedRandom(11);
  state().initMap();
  EXPECT_EQ(state().countUnit(UNIT_MAIN_1), 34);
  EXPECT_EQ(state().countUnit(UNIT_GENERAL), 0);
  EXPECT_TRUE(Access::generals(state()).empty());
}

TEST_F(GameStateBoardTest, TutorialMapIsFixedAndDrawsNoHand) {
  selectLevel(SingleLevelState::kTutorialLevel);
  ScriptedRandom random;
  // Set beforehand so that the check below can tell that the tutorial leaves the hand alone.
  setHand(UNIT_MAIN_4);

  state().initMap();

  EXPECT_EQ(board(), normalised(R"(
     L  .  .  .  .  .
     . 13 12  . 11  .
     .  .  .  . 11  .
     . 12  .  .  .  .
     .  .  . 14 11  .
    11  . 12  .  . 11
  )"));
  EXPECT_EQ(state().getNewUnit(), UNIT_MAIN_4);
  // The order is fixed as well: the storage cell, then the units by ascending value, and cells of
  // one value by x and then y.
  EXPECT_EQ(describeLayout(state().getGameMap()),
            (std::vector<std::string>{"0,5=97", "0,0=11", "4,1=11", "4,3=11", "4,4=11", "5,0=11", "1,2=12",
                                      "2,0=12", "2,4=12", "1,4=13", "3,1=14"}));
}

TEST_F(GameStateBoardTest, ResetStartsTheLevelAfresh) {
  // From here on the state is filled with values that differ from those of a new level, so that
  // each check below can fail if reset skips its field.
  setBoard(boardtest::pictureWithFreeCells(10));
  player().setScore(500);
  player().setPower(40);
  Access::moveNum(state()) = 12;
  Access::generalNum(state()) = 3;
  Access::taoistNum(state()) = 2;
  Access::toolChance8(state()) = 8;
  Access::toolChance3(state()) = 4;
  Access::staffState(state()) = GameState::STAFF_LIFTED;
  Access::clickPoint(state()) = {3, 3};
  Access::lockerUnit(state()) = UNIT_MAIN_3;
  engine::seedRandom(5);

  state().reset();

  EXPECT_EQ(player().getScore(), 0);
  EXPECT_EQ(player().getPower(), 0);
  EXPECT_EQ(state().getMoveNum(), 0);
  EXPECT_EQ(Access::generalNum(state()), 0);
  EXPECT_EQ(Access::taoistNum(state()), 0);
  // Both tool chances restart at 1, unlike the counters around them, which go back to 0.
  EXPECT_EQ(Access::toolChance8(state()), 1);
  EXPECT_EQ(Access::toolChance3(state()), 1);
  EXPECT_EQ(Access::staffState(state()), GameState::STAFF_IDLE);
  EXPECT_EQ(Access::clickPoint(state()), GameState::kNoPoint);
  EXPECT_EQ(state().getLockerUnit(), UNIT_EMPTY);
  EXPECT_TRUE(Access::generals(state()).empty());
  EXPECT_TRUE(Access::taoists(state()).empty());
  EXPECT_EQ(Access::cell(state(), 0, 5), UNIT_LOCKER);
  // reset also lays the start units out again, so the board is that of a new level and not an
  // empty one.
  EXPECT_EQ(state().countUnit(UNIT_MAIN_1), 10);
  ASSERT_FALSE(state().getGameMap().empty());
  EXPECT_EQ(state().getGameMap().front().point, GameState::kLockerPoint);
  EXPECT_EQ(state().getGameMap().front().unit, UNIT_LOCKER);
}

}  // namespace
