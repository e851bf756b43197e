/*
 * Folds each committed move of one game into sums, maxima and a set of placements, which the task
 * checks look up by unit afterwards.
 */
#include "TaskTracker.h"

#include <algorithm>

#include "BoardCells.h"
#include "data/GameInfo.h"

namespace levelsim {

int TaskTracker::valueOr(const std::map<int, int>& values, int unit) {
  const auto found = values.find(unit);
  return found == values.end() ? 0 : found->second;
}

void TaskTracker::recordMove(const JudgeResult& result, const UnitType* board) {
  for (const LevelUpUnit& record : result.levelUpUnits) {
    // Each merge step lifts the record's unit one level: what it makes, and
    // what the group that merged consisted of.
    UnitType merging = record.unit;
    // Groups of 3 and then 4 note a merge of 3 for the record's unit and of 4 for the next level,
    // and count one made unit for each of the two levels above.
    for (const std::vector<MapPoint>& group : record.mergedGroups) {
      int& largest = m_largestMerge[merging];
      largest = std::max(largest, static_cast<int>(group.size()));
      merging = GameInfo::getNextLevel(merging);
      ++m_made[merging];
    }
  }
  if (!result.levelUpUnits.empty()) {
    const LevelUpUnit& placed = result.levelUpUnits.front();
    // A placement that merged nothing is stored too, with 0 steps.
    m_placementSteps.insert({placed.unit, static_cast<int>(placed.mergedGroups.size())});
  }
  std::map<int, int> onBoard;
  for (int i = 0; i < kCellCount; ++i) ++onBoard[board[i]];
  for (const auto& [unit, count] : onBoard) {
    int& most = m_mostOnBoard[unit];
    most = std::max(most, count);
  }
}

}  // namespace levelsim
