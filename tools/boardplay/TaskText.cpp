/*
 * Builds the one-line description of a task from three parts: the goal worded by task type, the
 * progress, and the reward in gold. The text is made only from the TaskView passed in, so it is as
 * fresh as the snapshot it came from.
 */
#include "TaskText.h"

#include "UnitNames.h"

namespace boardplay {
namespace {

std::string goalText(const TaskView& task) {
  const std::string need = std::to_string(task.need);
  const std::string unit = std::to_string(task.unit) + " (" + unitName(task.unit) + ")";
  switch (task.type) {
    case 1:
      return "make " + need + " x " + unit + " by merging";
    case 2:
      return "have " + need + " x " + unit + " on the board at once";
    case 3:
      return "merge at least " + need + " x " + unit + " in one merge";
    case 4:
      // A need of 1 drops the plural: "merges exactly 1 time", but 3 gives "merges exactly 3 times
      // in a row".
      return "place a " + unit + " that merges exactly " + need + (task.need == 1 ? " time" : " times in a row");
    default:
      return "unknown task about " + unit;
  }
}

std::string progressText(const TaskView& task) {
  // Negative progress is a state, not a count, so it must be handled before the counting texts,
  // which would otherwise print "-1 of 5".
  if (task.progress == -1) return "done, 'claim " + std::to_string(task.type) + "' takes the gold";
  if (task.progress == -2) return "reward taken";
  // Types 1 and 2 count towards the goal; 3 and 4 show the last try.
  if (task.type == 1 || task.type == 2) return std::to_string(task.progress) + " of " + std::to_string(task.need);
  return "last try " + std::to_string(task.progress);
}

}  // namespace

std::string taskText(const TaskView& task) {
  return goalText(task) + ": " + progressText(task) + ", reward " + std::to_string(task.reward) + " gold";
}

}  // namespace boardplay
