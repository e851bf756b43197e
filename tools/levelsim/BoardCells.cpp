/*
 * Scans a board, a flat array of 36 units, for the cells that fit a given hand or hold a given
 * unit. Cell (x, y) is at index x * 6 + y, so (2, 3) is 15.
 */
#include "BoardCells.h"

namespace levelsim {

std::vector<MapPoint> targetCells(const UnitType* board, UnitType hand) {
  std::vector<MapPoint> cells;
  if (hand == UNIT_STAFF) return cells;
  for (int x = 0; x < kBoardSize; ++x) {
    for (int y = 0; y < kBoardSize; ++y) {
      const UnitType unit = board[x * kBoardSize + y];
      // A tap on the storage cell or on a box is never a hammer blow.
      const bool hammerable = unit != UNIT_EMPTY && unit != UNIT_LOCKER && !isOpenableBox(unit);
      // The hammer takes the occupied cells that pass the test above; any other hand takes the
      // empty ones.
      if (hand == UNIT_HAMMER ? hammerable : unit == UNIT_EMPTY) cells.emplace_back(x, y);
    }
  }
  return cells;
}

std::vector<MapPoint> cellsHolding(const UnitType* board, UnitType unit) {
  std::vector<MapPoint> cells;
  for (int x = 0; x < kBoardSize; ++x) {
    for (int y = 0; y < kBoardSize; ++y) {
      if (board[x * kBoardSize + y] == unit) cells.emplace_back(x, y);
    }
  }
  return cells;
}

int countCells(const UnitType* board, UnitType unit) {
  int count = 0;
  for (int i = 0; i < kCellCount; ++i) count += board[i] == unit;
  return count;
}

}  // namespace levelsim
