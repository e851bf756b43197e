/*
 * Draws the target cell uniformly from the policy's seeded generator.
 */
#include "RandomPolicy.h"

#include "BoardCells.h"

namespace levelsim {

Move RandomPolicy::chooseMove(Turn& turn) {
  const std::vector<MapPoint> cells = targetCells(turn.board(), turn.hand());
  if (cells.empty()) return {};
  // Both bounds are inclusive, and size() - 1 would wrap on an empty list.
  std::uniform_int_distribution<size_t> pick(0, cells.size() - 1);
  return {Move::PLACE, cells[pick(m_random)]};
}

}  // namespace levelsim
