#include "PositionValue.h"

#include <algorithm>

#include "data/GameInfo.h"

namespace levelsim {
namespace {

// A free cell is worth a little more than the score of a 12; below
// kCrowdedBelow free cells each missing one costs more than the last.
constexpr double kEmptyCellWorth = 6.0;
constexpr int kCrowdedBelow = 10;
constexpr double kCrowdCost = 9.0;
// A pair with room beside it is this share of what completing it earns;
// a single next to room, a smaller one.
constexpr double kOpenPairShare = 0.3;
constexpr double kClosedPairShare = 0.05;
// A live General blocks and roams, more so with free sides; a Taoist lands anywhere.
constexpr double kLiveGeneralCost = 40.0;
constexpr double kGeneralFreeSideCost = 12.0;
constexpr double kLiveTaoistCost = 45.0;
// Tools kept for later: a hammer for the next enemy, a ruby for a crowded board.
constexpr double kStoredHammerWorth = 90.0;
constexpr double kStoredRubyWorth = 70.0;
constexpr double kEmptyStorageWorth = 30.0;
constexpr double kStoredEnemyWorth = 10.0;

bool climbsALadder(uint8_t unit) {
  return (unit >= UNIT_MAIN_1 && unit <= UNIT_MAIN_9) || (unit >= UNIT_REMAINS_1 && unit <= UNIT_REMAINS_5) ||
         unit == UNIT_STONE_1 || unit == UNIT_STONE_2;
}

int neighbourOf(int cell, int side) {
  const int x = cell / kBoardSize + NEIGHBOUR_OFFSETS[side].x, y = cell % kBoardSize + NEIGHBOUR_OFFSETS[side].y;
  return onBoard(x, y) ? x * kBoardSize + y : -1;
}

}  // namespace

double storageValue(const SearchBoard& board, UnitType unit) {
  switch (unit) {
    case UNIT_EMPTY: return kEmptyStorageWorth;
    case UNIT_HAMMER: return kStoredHammerWorth + (board.generalCount() + board.taoistCount()) * 20.0;
    case UNIT_RUBY: return kStoredRubyWorth;
    case UNIT_GENERAL:
    case UNIT_TAOIST: return kStoredEnemyWorth;
    default: return 0.1 * GameInfo::getScore(unit);
  }
}

double positionValue(const SearchBoard& board, UnitType storage) {
  int empties = 0;
  double value = 0.0;
  bool seen[kCellCount] = {};
  for (int cell = 0; cell < kCellCount; ++cell) {
    const uint8_t unit = board.at(cell);
    if (unit == UNIT_EMPTY) {
      ++empties;
      continue;
    }
    if (unit == UNIT_GENERAL) {
      int freeSides = 0;
      for (int side = 0; side < 4; ++side) {
        const int next = neighbourOf(cell, side);
        freeSides += next >= 0 && board.at(next) == UNIT_EMPTY;
      }
      value -= kLiveGeneralCost + kGeneralFreeSideCost * freeSides;
      continue;
    }
    if (unit == UNIT_TAOIST) {
      value -= kLiveTaoistCost;
      continue;
    }
    if (seen[cell] || !climbsALadder(unit)) continue;
    // A group of equal units here has at most two members: three would have merged.
    int members[2] = {cell, -1};
    int size = 1;
    bool room = false;
    seen[cell] = true;
    for (int m = 0; m < size; ++m) {
      for (int side = 0; side < 4; ++side) {
        const int next = neighbourOf(members[m], side);
        if (next < 0) continue;
        if (board.at(next) == UNIT_EMPTY) room = true;
        if (board.at(next) == unit && !seen[next] && size < 2) {
          seen[next] = true;
          members[size++] = next;
        }
      }
    }
    if (size < 2) continue;
    const double completion = GameInfo::getScore(GameInfo::getNextLevel(static_cast<UnitType>(unit)));
    value += (room ? kOpenPairShare : kClosedPairShare) * completion;
  }
  value += kEmptyCellWorth * empties;
  const int crowding = std::max(0, kCrowdedBelow - empties);
  value -= kCrowdCost * crowding * crowding;
  return value + storageValue(board, storage);
}

}  // namespace levelsim
