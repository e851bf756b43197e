#include "GreedyPolicy.h"

#include <algorithm>

#include "BoardCells.h"
#include "data/GameInfo.h"

namespace levelsim {
namespace {

// Worth of one empty cell left after the move, in score points: a cell freed
// by a merge is worth a little more than the score of an 11.
constexpr double kEmptyCellWorth = 4.0;
// A pair of equal units is worth this share of what completing it would earn.
constexpr double kPairShare = 0.25;
// Tie-break: units placed against others keep the open ground in one piece.
constexpr double kOpenSideCost = 0.5;
// A General that stays alive roams and blocks; more so with room around it.
constexpr double kLiveGeneralCost = 30.0;
constexpr double kGeneralOpenSideCost = 6.0;
constexpr double kLiveTaoistCost = 30.0;
// Graves merge up a ladder of their own; every enemy turned into one counts.
constexpr double kBuriedEnemyWorth = 25.0;
// A ruby that completes nothing leaves a stone in the way.
constexpr double kStoneCost = 15.0;
// A stored unit replaces the hand only when clearly better.
constexpr double kSwapMargin = 1.0;
// Boxes stay on the board (they may still merge) until room runs short.
constexpr int kOpenBoxesBelowEmpties = 8;

bool climbsALadder(UnitType unit) {
  return (unit >= UNIT_MAIN_1 && unit <= UNIT_MAIN_9) || (unit >= UNIT_REMAINS_1 && unit <= UNIT_REMAINS_5) ||
         unit == UNIT_STONE_1 || unit == UNIT_STONE_2;
}

std::optional<Move> boxToOpen(const Turn& turn) {
  const UnitType* board = turn.board();
  if (countCells(board, UNIT_EMPTY) >= kOpenBoxesBelowEmpties) return std::nullopt;
  for (UnitType box : {UNIT_REMAINS_4, UNIT_REMAINS_5}) {
    const std::vector<MapPoint> cells = cellsHolding(board, box);
    if (!cells.empty()) return Move{Move::OPEN_BOX, cells.front()};
  }
  return std::nullopt;
}

}  // namespace

double GreedyPolicy::valueOf(const Preview& preview) const {
  double value = preview.score + kEmptyCellWorth * preview.emptiesAfter +
                 kBuriedEnemyWorth * preview.deadEnemies;
  switch (preview.result) {
    case UNIT_GENERAL:
      return value - kLiveGeneralCost - kGeneralOpenSideCost * preview.emptyNeighbours;
    case UNIT_TAOIST:
      return value - kLiveTaoistCost;
    case UNIT_STONE_1:
      value -= kStoneCost;
      break;
    default:
      break;
  }
  if (climbsALadder(preview.result)) {
    const double completion = GameInfo::getScore(GameInfo::getNextLevel(preview.result));
    value += kPairShare * completion * std::min(preview.sameNeighbours, 1);
  }
  return value - kOpenSideCost * preview.emptyNeighbours;
}

std::optional<GreedyPolicy::Choice> GreedyPolicy::bestForHand(Turn& turn) const {
  std::optional<Choice> best;
  for (const MapPoint& cell : targetCells(turn.board(), turn.hand())) {
    const std::optional<Preview> preview = turn.preview(cell);
    if (!preview) continue;
    const double value = valueOf(*preview);
    if (!best || value > best->value) best = Choice{{Move::PLACE, cell}, *preview, value};
  }
  return best;
}

bool GreedyPolicy::worthStoring(UnitType hand, const std::optional<Choice>& best) const {
  if (!best) return true;
  const Preview& move = best->preview;
  switch (hand) {
    case UNIT_RUBY:  // it would only turn into a stone
      return move.mergeSteps == 0;
    case UNIT_HAMMER:  // no enemy to hit: it would only destroy a unit
      return move.deadEnemies == 0;
    case UNIT_GENERAL:  // no pocket to fall into: it would roam
    case UNIT_TAOIST:
      return move.deadEnemies == 0;
    default:
      return false;
  }
}

Move GreedyPolicy::chooseMove(Turn& turn) {
  if (const std::optional<Move> box = boxToOpen(turn)) return *box;
  std::optional<Choice> best = bestForHand(turn);
  if (turn.storage() != UNIT_EMPTY) {
    turn.swapWithStorage();
    const std::optional<Choice> stored = bestForHand(turn);
    if (stored && (!best || stored->value > best->value + kSwapMargin)) return stored->move;
    turn.swapWithStorage();
  } else if (worthStoring(turn.hand(), best)) {
    turn.swapWithStorage();
    best = bestForHand(turn);
  }
  return best ? best->move : Move{};
}

}  // namespace levelsim
