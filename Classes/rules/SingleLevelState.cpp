#include "rules/SingleLevelState.h"

#include "data/GameInfo.h"
#include "persist/PlayerState.h"
#include "persist/UserRecord.h"
#include "persist/sgpgz.h"
#include "rules/GameState.h"

namespace {

/// Level opened to a player who has not passed any story level yet.
constexpr int kFirstFinishedLevel = 3;

enum TaskType {
  TASK_MAKE_UNITS = 1,  ///< make needNum units by merging, over the level
  TASK_UNITS_ON_BOARD = 2,  ///< have needNum units on the board at once
  TASK_BIG_MERGE = 3,  ///< merge at least needNum units in one merge
  TASK_MERGE_STEPS = 4,  ///< exactly needNum merge steps from one placed unit
};

void countMadeUnits(const JudgeResult& result, const Task& task, int& progress) {
  for (const LevelUpUnit& record : result.levelUpUnits) {
    UnitType made = record.unit;
    for (size_t step = 0; step < record.mergedGroups.size(); ++step) {
      made = GameInfo::getNextLevel(made);
      if (made != task.unitType) continue;
      ++progress;
      if (progress == task.needNum) {
        progress = SingleLevelState::kTaskDone;
        return;
      }
    }
  }
}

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

SingleLevelState* SingleLevelState::sharedSingleLevel() {
  static SingleLevelState* s_instance = [] {
    auto* state = new SingleLevelState();
    state->init();
    return state;
  }();
  return s_instance;
}

void SingleLevelState::init() {
  int finished = 0;
  sgpgz::GetIntByKey(UserRecord::kKey, UserRecord::kFinishedLevel, finished);
  // A profile that cannot be read still opens the first story level.
  m_finishedLevel = finished > 0 ? finished : kFirstFinishedLevel;
}

void SingleLevelState::setCurrentLevel(int level) {
  m_currentLevel = level;
  m_currentLevelScore = 0;
  GameInfo* info = GameInfo::shareGameInfo();
  info->setLevelInformation(level);
  m_passScore = info->getLevelInformation().passScore;
  m_passReward = info->getLevelInformation().passReward;
}

void SingleLevelState::UnLockLevel() {
  if (m_finishedLevel != kLastLevel) ++m_finishedLevel;
}

void SingleLevelState::checkTask(const JudgeResult* result) {
  if (!result) return;
  for (const auto& [type, task] : m_taskInfo) {
    int& progress = m_taskState[type];
    if (progress < 0) continue;
    switch (type) {
      case TASK_MAKE_UNITS:
        countMadeUnits(*result, task, progress);
        break;
      case TASK_UNITS_ON_BOARD:
        progress = GameState::sharedGameState()->countUnit(static_cast<UnitType>(task.unitType));
        if (progress >= task.needNum) progress = kTaskDone;
        break;
      case TASK_BIG_MERGE:
        measureBiggestMerge(*result, task, progress);
        break;
      case TASK_MERGE_STEPS:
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

void SingleLevelState::getReward(int type) {
  auto state = m_taskState.find(type);
  auto task = m_taskInfo.find(type);
  if (state == m_taskState.end() || task == m_taskInfo.end() || state->second != kTaskDone) return;
  GameState::sharedGameState()->getPlayerState()->addGold(task->second.rewardGold);
  state->second = kTaskRewarded;
}

void SingleLevelState::cleanTask() {
  m_currentLevelTask.clear();
  m_taskInfo.clear();
  m_taskState.clear();
}
