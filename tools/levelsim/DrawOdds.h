#pragma once

#include <vector>

#include "Turn.h"
#include "data/BoardTypes.h"

struct LevelInfo;

namespace levelsim {

/// One unit the next draw can bring, with its chance.
struct DrawChance {
  UnitType unit = UNIT_EMPTY;
  double chance = 0.0;
};

/// The chances of the next hand as the rules draw it: the tool draw at 8 and
/// at 3 free cells (its chance halves at every try), then a repeat of the
/// unit that just left the hand, then the level's shares, the 11 taking
/// whatever the shares leave. Units with a chance below `least` are dropped
/// and the rest scaled up to a sum of 1.
std::vector<DrawChance> nextDrawChances(const LevelInfo& level, UnitType previous, int emptyCells,
                                        int toolTriesAt8, int toolTriesAt3, double least = 0.0);

/// The same for the hand drawn after a move by a turn's context.
inline std::vector<DrawChance> nextDrawChances(const PlayContext& context, UnitType previous, int emptyCells,
                                               double least = 0.0) {
  return nextDrawChances(*context.level, previous, emptyCells, context.toolTriesAt8, context.toolTriesAt3, least);
}

}  // namespace levelsim
