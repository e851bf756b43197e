#pragma once

#include <map>
#include <vector>

#include "TaskVariants.h"

namespace levelsim {

/// How often each task variant was completed, per level played.
class TaskReach {
 public:
  explicit TaskReach(std::vector<TaskVariant> variants) : m_variants(std::move(variants)) {}

  void add(int level, const TaskTracker& tracker) { addReached(level, reachedBy(tracker)); }
  /// Which variants the game recorded in `tracker` completed, in variant order.
  std::vector<bool> reachedBy(const TaskTracker& tracker) const;
  /// Counts one game of `level` that completed the variants marked in `reached`.
  void addReached(int level, const std::vector<bool>& reached);

  const std::vector<TaskVariant>& variants() const { return m_variants; }
  /// Share (0..1) of the level's games that completed variant `index`; -1 when the level was not played.
  double rate(size_t index, int level) const;
  /// The levels played, in increasing order.
  std::vector<int> levels() const;

 private:
  std::vector<TaskVariant> m_variants;
  std::map<int, int> m_games;  ///< level -> games
  std::map<int, std::vector<int>> m_reached;  ///< level -> games that reached each variant
};

}  // namespace levelsim
