#pragma once

#include <vector>

#include "data/BoardTypes.h"

namespace levelsim {

constexpr int kBoardSize = 6;
constexpr int kCellCount = kBoardSize * kBoardSize;

inline UnitType cellAt(const UnitType* board, const MapPoint& cell) { return board[cell.x * kBoardSize + cell.y]; }

inline bool onBoard(int x, int y) { return x >= 0 && x < kBoardSize && y >= 0 && y < kBoardSize; }

inline bool isEnemy(UnitType unit) { return unit == UNIT_GENERAL || unit == UNIT_TAOIST; }

/// A jewel box the player may open by tapping it twice.
inline bool isOpenableBox(UnitType unit) { return unit == UNIT_REMAINS_4 || unit == UNIT_REMAINS_5; }

/// The cells the hand can be put on: for the hammer every unit it can hit,
/// for anything else the empty cells. Nothing for the staff, which moves units.
std::vector<MapPoint> targetCells(const UnitType* board, UnitType hand);

/// The cells holding `unit`, in row order.
std::vector<MapPoint> cellsHolding(const UnitType* board, UnitType unit);

int countCells(const UnitType* board, UnitType unit);

}  // namespace levelsim
