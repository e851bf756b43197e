/*
 * Works out how likely each unit is to be drawn next. A tool share is taken first, then a repeat
 * of the previous unit, and the level's odds table divides what remains, so the chances sum to 1
 * up to rounding.
 */
#include "DrawOdds.h"

#include <algorithm>

#include "data/GameInfo.h"
#include "rules/GameState.h"

namespace levelsim {
namespace {

constexpr int kPerMille = 1000;

/// The divisor the rules reach after `tries` doublings from 1.
double doubledDivisor(int tries) {
  double divisor = 1.0;
  for (int i = 0; i < tries && divisor < GameState::kMaxToolChanceDivisor; ++i) divisor *= 2.0;
  return divisor;
}

// Merges by unit, since the previous unit can come up again in the odds table.
void add(std::vector<DrawChance>& chances, UnitType unit, double chance) {
  if (chance <= 0.0) return;
  for (DrawChance& entry : chances) {
    if (entry.unit == unit) {
      entry.chance += chance;
      return;
    }
  }
  chances.push_back({unit, chance});
}

int oddsIndex(UnitType unit) {
  for (int i = 0; i < GameInfo::kOddsUnitCount; ++i) {
    if (GameInfo::kOddsOrder[i] == unit) return i;
  }
  return -1;
}

}  // namespace

std::vector<DrawChance> nextDrawChances(const LevelInfo& level, UnitType previous, int emptyCells,
                                        int toolTriesAt8, int toolTriesAt3, double least) {
  double tool = 0.0;
  // With 8 empty cells and no tries yet the divisor is 2, so ruby and hammer get 0.25 each. With 3
  // empty cells they get 1/3 each.
  if (emptyCells == 8) tool = 1.0 / doubledDivisor(toolTriesAt8 + 1);
  if (emptyCells == 3) tool = 2.0 / (3.0 * doubledDivisor(toolTriesAt3));
  std::vector<DrawChance> chances;
  add(chances, UNIT_RUBY, tool / 2.0);
  add(chances, UNIT_HAMMER, tool / 2.0);

  double rest = 1.0 - tool;
  const int previousIndex = oddsIndex(previous);
  if (previousIndex >= 0) {
    const double repeat = std::clamp(level.unitRepeatOdds[previousIndex], 0, kPerMille) / double(kPerMille);
    add(chances, previous, rest * repeat);
    rest *= 1.0 - repeat;
  }
  int covered = 0;
  for (int i = 0; i < GameInfo::kOddsUnitCount; ++i) {
    // Thresholds are cumulative: 200 followed by 500 gives shares of 0.2 and 0.3, and UNIT_MAIN_1
    // takes the other 0.5. One that does not rise above the last adds nothing.
    const int threshold = std::clamp(level.unitOdds[i], 0, kPerMille);
    if (threshold <= covered) continue;
    add(chances, GameInfo::kOddsOrder[i], rest * (threshold - covered) / kPerMille);
    covered = threshold;
  }
  add(chances, UNIT_MAIN_1, rest * (kPerMille - covered) / kPerMille);

  // Dropping small chances leaves a sum below 1, so the rest are scaled up. If none remain, the
  // list is empty.
  if (least > 0.0) {
    chances.erase(std::remove_if(chances.begin(), chances.end(),
                                 [least](const DrawChance& entry) { return entry.chance < least; }),
                  chances.end());
    double sum = 0.0;
    for (const DrawChance& entry : chances) sum += entry.chance;
    if (sum > 0.0) {
      for (DrawChance& entry : chances) entry.chance /= sum;
    }
  }
  return chances;
}

}  // namespace levelsim
