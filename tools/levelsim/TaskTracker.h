#pragma once

#include <map>
#include <set>
#include <utility>

#include "data/BoardTypes.h"

namespace levelsim {

/// What one game did that the four task types measure, gathered from the
/// committed moves the same way the task check reads them, so that every
/// task variant can be judged reached or not after the game.
class TaskTracker {
 public:
  /// Takes in one committed move: its judgement and the board after it.
  void recordMove(const JudgeResult& result, const UnitType* board);

  /// Type 1: units of `unit` made by merging, over the game.
  int made(int unit) const { return valueOr(m_made, unit); }
  /// Type 2: the most units of `unit` on the board at once after a move.
  int mostOnBoard(int unit) const { return valueOr(m_mostOnBoard, unit); }
  /// Type 3: the largest group of `unit` merged at once.
  int largestMerge(int unit) const { return valueOr(m_largestMerge, unit); }
  /// Type 4: whether a placed `unit` ever made exactly `steps` merge steps.
  bool madeSteps(int unit, int steps) const { return m_placementSteps.count({unit, steps}) > 0; }

 private:
  static int valueOr(const std::map<int, int>& values, int unit);

  std::map<int, int> m_made;  ///< unit -> units made
  std::map<int, int> m_mostOnBoard;  ///< unit -> highest count on the board
  std::map<int, int> m_largestMerge;  ///< unit -> largest merged group
  std::set<std::pair<int, int>> m_placementSteps;  ///< (placed unit, merge steps) seen
};

}  // namespace levelsim
