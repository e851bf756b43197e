// A level's three side tasks: loading or drawing them from task.ini, judging
// them after every committed move, paying and replacing them.
#include <string>

#include "data/GameInfo.h"
#include "data/IniLookup.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "persist/LevelRecord.h"
#include "persist/PlayerState.h"
#include "persist/sgpgz.h"
#include "rules/GameState.h"
#include "rules/SavedLevelCheck.h"
#include "rules/SingleLevelState.h"

namespace {

constexpr const char* kTaskFile = "task.ini";
/// The endless level draws its tasks from section "2", every other level from "1".
constexpr const char* kStorySection = "1";
constexpr const char* kEndlessSection = "2";
constexpr int kTaskTypes = 4;

/// How many variants of task types 1..4 each section holds.
constexpr int kEndlessVariants[kTaskTypes] = {31, 35, 18, 11};
// Entry `type - 1` belongs to a task type, and variants count from 1, so type 2 draws variants 1
// to 30 here and 1 to 35 in the endless level.
constexpr int kStoryVariants[kTaskTypes] = {30, 30, 18, 11};

bool isTaskType(int type) { return type >= 1 && type <= kTaskTypes; }

/// A draw in 0 .. range-1; a scripted source may hand out any long.
int drawBelow(int range) { return static_cast<int>(static_cast<unsigned long>(engine::nextRandom()) % range); }

/// How many of `unit` the committed board holds; a task.ini value that is no
/// unit at all is on no cell.
int countOnBoard(const GameState& board, int unit) {
  if (unit < UNIT_EMPTY || unit > UNIT_END) return 0;
  return board.countUnit(static_cast<UnitType>(unit));
}

// Builds the task.ini key of one number: type 2, field 'N' and variant 17 give "2_N17".
std::string taskKey(int type, char field, int variant) {
  return std::to_string(type) + "_" + field + std::to_string(variant);
}

// Adds one for each merge step that produced the task's unit, on top of the progress of earlier
// moves. A group holds the units that were merged, so `made` moves up a level before the
// comparison: two groups starting from unit A produce A's successor, then the unit after it.
void countMadeUnits(const JudgeResult& result, const Task& task, int& progress) {
  for (const LevelUpUnit& record : result.levelUpUnits) {
    UnitType made = record.unit;
    for (size_t step = 0; step < record.mergedGroups.size(); ++step) {
      made = GameInfo::getNextLevel(made);
      if (made != task.unitType) continue;
      ++progress;
      // Progress grows by one at a time, so equality cannot jump over the goal. Returning at once
      // keeps later steps from adding to the negative done mark.
      if (progress == task.needNum) {
        progress = SingleLevelState::kTaskDone;
        return;
      }
    }
  }
}

// Compares before moving up a level, unlike countMadeUnits, because the task is about the units
// going into a merge. Progress is replaced rather than summed: with 5 needed, a group of 4 leaves
// 4, and a following matching group of 3 leaves 3.
void measureBiggestMerge(const JudgeResult& result, const Task& task, int& progress) {
  for (const LevelUpUnit& record : result.levelUpUnits) {
    UnitType merging = record.unit;
    for (const std::vector<MapPoint>& group : record.mergedGroups) {
      if (merging == task.unitType) {
        progress = static_cast<int>(group.size());
        if (progress >= task.needNum) {
          progress = SingleLevelState::kTaskDone;
          return;
        }
      }
      merging = GameInfo::getNextLevel(merging);
    }
  }
}

}  // namespace

// Clearing comes first because loading and drawing both append to the slot list, and it leaves the
// tutorial level without tasks. Stored tasks are used only if the whole set passes the check;
// otherwise three new ones are drawn.
void SingleLevelState::setCurrentLevelTask(const GameState& board) {
  cleanTask();
  if (m_currentLevel == kTutorialLevel) return;
  std::string value;
  sgpgz::KobGetStringByDecipher(LevelRecord::key(m_currentLevel), value);
  if (!value.empty()) {
    const std::vector<int> fields = LevelRecord::numbers(value);
    if (fields[LevelRecord::kFirstTask] != LevelRecord::kNoTask) {
      if (loadStoredTasks(fields)) return;
      const int broken = savedlevel::firstBrokenTaskField(fields);
      engine::log("Level%d record: task field %d holds %d, which no task can have; drawing new tasks",
                  m_currentLevel, broken, fields[broken]);
    }
  }
  drawTasks(board);
}

bool SingleLevelState::loadStoredTasks(const std::vector<int>& fields) {
  // Checked before anything is stored, so a refused record leaves the task containers empty for
  // drawTasks.
  if (savedlevel::firstBrokenTaskField(fields) >= 0) return false;
  for (int slot = 0; slot < LevelRecord::kTaskSlots; ++slot) {
    const int first = LevelRecord::kFirstTask + slot * LevelRecord::kTaskFields;
    const int type = fields[first + LevelRecord::kTaskType];
    m_currentLevelTask.push_back(type);
    m_taskInfo[type] = Task{fields[first + LevelRecord::kTaskUnit], fields[first + LevelRecord::kTaskNeed],
                            fields[first + LevelRecord::kTaskReward]};
    m_taskState[type] = fields[first + LevelRecord::kTaskProgress];
  }
  return true;
}

void SingleLevelState::drawTasks(const GameState& board) {
  const bool endless = m_currentLevel == GameInfo::kEndlessLevel;
  const int* variants = endless ? kEndlessVariants : kStoryVariants;
  const char* section = endless ? kEndlessSection : kStorySection;
  // Three of the four types: the one left out is drawn first.
  const int skipped = drawBelow(kTaskTypes) + 1;
  for (int type = 1; type <= kTaskTypes; ++type) {
    if (type == skipped) continue;
    m_currentLevelTask.push_back(type);
    takeTask(type, section, drawBelow(variants[type - 1]) + 1, board);
  }
}

// Overwrites the task and its progress under the type's key but leaves the slot list alone, which
// lets finishTask replace a task in place.
void SingleLevelState::takeTask(int type, const char* section, int variant, const GameState& board) {
  const kob::KobIniFile* ini = gamedata::iniFile(kTaskFile);
  Task task;
  task.unitType = ini->getInt(section, taskKey(type, 'U', variant));
  task.needNum = ini->getInt(section, taskKey(type, 'N', variant));
  task.rewardGold = ini->getInt(section, taskKey(type, 'W', variant));
  m_taskInfo[type] = task;
  // Units already on the board count from the start, but even a reached goal is marked done only
  // by the next checkTask.
  m_taskState[type] = type == TASK_UNITS_ON_BOARD ? countOnBoard(board, task.unitType) : 0;
}

void SingleLevelState::finishTask(int type, const GameState& board) {
  bool inLevel = false;
  for (int slotType : m_currentLevelTask) inLevel = inLevel || slotType == type;
  if (!isTaskType(type) || !inLevel) {
    engine::log("finishTask: the level has no task of type %d, nothing replaced", type);
    return;
  }
  // The replacement comes from the endless level's variants, and for the
  // first two types from its section too, whatever level is played.
  const char* section = type <= TASK_UNITS_ON_BOARD ? kEndlessSection : kStorySection;
  // The larger endless counts fit the section chosen above: type 1 draws 1 to 31 from section "2".
  // Types 3 and 4 have 18 and 11 variants in both tables, so their draws also fit section "1".
  takeTask(type, section, drawBelow(kEndlessVariants[type - 1]) + 1, board);
}

void SingleLevelState::checkTask(const JudgeResult* result, const GameState& board) {
  if (!result) return;
  for (const auto& [type, task] : m_taskInfo) {
    int& progress = m_taskState[type];
    // Done and rewarded are both negative and stay as they are, so a finished board task remains
    // done when its units later leave the board.
    if (progress < 0) continue;
    switch (type) {
      case TASK_MAKE_UNITS:
        countMadeUnits(*result, task, progress);
        break;
      case TASK_UNITS_ON_BOARD:
        progress = countOnBoard(board, task.unitType);
        if (progress >= task.needNum) progress = kTaskDone;
        break;
      case TASK_BIG_MERGE:
        measureBiggestMerge(*result, task, progress);
        break;
      case TASK_MERGE_STEPS:
        // Only the first record counts, and its number of groups is the number of steps. The goal
        // must be met exactly: with 2 needed, a chain of 3 leaves progress at 3, and a later chain
        // of 2 completes the task.
        if (!result->levelUpUnits.empty() && result->levelUpUnits.front().unit == task.unitType) {
          progress = static_cast<int>(result->levelUpUnits.front().mergedGroups.size());
          if (progress == task.needNum) progress = kTaskDone;
        }
        break;
      default:
        break;
    }
  }
}

void SingleLevelState::getReward(int type, PlayerState& player) {
  auto state = m_taskState.find(type);
  auto task = m_taskInfo.find(type);
  // Only a done task pays. Marking it rewarded afterwards makes a second call pay nothing until
  // finishTask puts a new task in its place.
  if (state == m_taskState.end() || task == m_taskInfo.end() || state->second != kTaskDone) return;
  player.addGold(task->second.rewardGold);
  state->second = kTaskRewarded;
}

void SingleLevelState::cleanTask() {
  m_currentLevelTask.clear();
  m_taskInfo.clear();
  m_taskState.clear();
}
