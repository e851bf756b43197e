#pragma once

#include <string>
#include <vector>

#include "TaskTracker.h"

namespace levelsim {

/// One variant of task.ini.
struct TaskVariant {
  int section = 0;  ///< 1 or 2
  int type = 0;  ///< 1..4
  int variant = 0;  ///< 1..R
  int unit = 0;
  int need = 0;
  int reward = 0;  ///< gold
};

/// Every variant a level can draw, read from task.ini through the game's INI
/// cache: section "1" and "2", types 1..4, as many variants as the draw picks from.
std::vector<TaskVariant> loadTaskVariants();

/// Where a variant can come up: section 1 opens story levels and replaces
/// done tasks of types 3 and 4 everywhere; section 2 opens the endless level
/// and replaces done tasks of types 1 and 2 everywhere.
bool drawnInStoryLevels(const TaskVariant& task);
bool drawnInEndlessLevel(const TaskVariant& task);

/// Whether the game recorded in `tracker` completed the variant.
bool isReached(const TaskVariant& task, const TaskTracker& tracker);

/// The task as a short phrase: "make 3 x 13", "4 x 12 on the board", ...
std::string describeTask(const TaskVariant& task);

}  // namespace levelsim
