/*
 * Loads the task variants from the INI file into one flat list and holds the rules that read a
 * single variant: where it can be drawn, whether a tracked game completed it, and how it is
 * worded. The type number picks both the TaskTracker measure and the phrase, so the two switches
 * have to agree.
 */
#include "TaskVariants.h"

#include "data/KobIniFileCache.h"

namespace levelsim {
namespace {

constexpr const char* kTaskFile = "task.ini";

/// Variants the draw picks from per type 1..4: the story levels' section
/// first, then the endless level's.
constexpr int kStoryVariants[4] = {30, 30, 18, 11};
constexpr int kEndlessVariants[4] = {31, 35, 18, 11};

std::string taskKey(int type, char field, int variant) {
  // Type 1, field U and variant 3 give "1_U3". The section is not part of the key; it is passed
  // separately as the INI section name.
  return std::to_string(type) + "_" + field + std::to_string(variant);
}

}  // namespace

std::vector<TaskVariant> loadTaskVariants() {
  kob::KobIniFile* file = kob::KobIniFileCache::sharedKobIniFileCache()->addFile(kTaskFile);
  // The tables above, not the file, set the length: 89 variants of section 1, then 95 of section
  // 2. TaskReach matches marks to variants by position, so the order must not differ between
  // calls.
  std::vector<TaskVariant> tasks;
  for (int section = 1; section <= 2; ++section) {
    const std::string name = std::to_string(section);
    for (int type = 1; type <= 4; ++type) {
      const int variants = (section == 1 ? kStoryVariants : kEndlessVariants)[type - 1];
      for (int variant = 1; variant <= variants; ++variant) {
        TaskVariant task;
        task.section = section;
        task.type = type;
        task.variant = variant;
        task.unit = file->getInt(name, taskKey(type, 'U', variant));
        task.need = file->getInt(name, taskKey(type, 'N', variant));
        task.reward = file->getInt(name, taskKey(type, 'W', variant));
        tasks.push_back(task);
      }
    }
  }
  return tasks;
}

bool drawnInStoryLevels(const TaskVariant& task) {
  // Section 2 comes up in a story level only as the replacement of a done
  // task of type 1 or 2.
  if (task.section == 1) return true;
  return task.type <= 2;
}

bool drawnInEndlessLevel(const TaskVariant& task) {
  // Section 1 comes up there only as the replacement of types 3 and 4.
  if (task.section == 2) return true;
  return task.type >= 3;
}

bool isReached(const TaskVariant& task, const TaskTracker& tracker) {
  switch (task.type) {
    case 1:
      return tracker.made(task.unit) >= task.need;
    case 2:
      return tracker.mostOnBoard(task.unit) >= task.need;
    case 3:
      return tracker.largestMerge(task.unit) >= task.need;
    case 4:
      // Unlike the other types, more is not enough here: a placement that merged 3 times does not
      // complete a need of 2.
      return tracker.madeSteps(task.unit, task.need);
    default:
      return false;
  }
}

std::string describeTask(const TaskVariant& task) {
  const std::string unit = std::to_string(task.unit);
  const std::string need = std::to_string(task.need);
  switch (task.type) {
    case 1:
      return "make " + need + " x " + unit;
    case 2:
      return need + " x " + unit + " on the board";
    case 3:
      return "merge " + need + " x " + unit + " at once";
    case 4:
      return "a placed " + unit + " merges exactly " + need + " time" + (task.need == 1 ? "" : "s");
    default:
      return "unknown type " + std::to_string(task.type);
  }
}

}  // namespace levelsim
