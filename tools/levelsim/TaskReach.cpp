/*
 * Counts, per level, the games played and how many of them completed each variant. Marks, counts
 * and variants share one index, and shares are computed from the counts on request.
 */
#include "TaskReach.h"

namespace levelsim {

std::vector<bool> TaskReach::reachedBy(const TaskTracker& tracker) const {
  std::vector<bool> reached(m_variants.size());
  for (size_t i = 0; i < m_variants.size(); ++i) reached[i] = isReached(m_variants[i], tracker);
  return reached;
}

void TaskReach::addReached(int level, const std::vector<bool>& reached) {
  std::vector<int>& counts = m_reached[level];
  counts.resize(m_variants.size());
  ++m_games[level];
  for (size_t i = 0; i < m_variants.size() && i < reached.size(); ++i) counts[i] += reached[i];
}

double TaskReach::rate(size_t index, int level) const {
  const auto games = m_games.find(level);
  if (games == m_games.end() || games->second == 0) return -1.0;
  // The cast keeps the division from truncating: 7 completions in 20 games give 0.35, not 0.
  return m_reached.at(level)[index] / static_cast<double>(games->second);
}

std::vector<int> TaskReach::levels() const {
  std::vector<int> levels;
  for (const auto& entry : m_games) levels.push_back(entry.first);
  return levels;
}

}  // namespace levelsim
