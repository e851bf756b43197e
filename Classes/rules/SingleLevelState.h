#pragma once

#include <map>
#include <vector>

#include "rules/BoardTypes.h"

/// One side task of a level.
struct Task {
  int unitType = 0;  ///< the unit the task is about
  int needNum = 0;  ///< the number to reach
  int rewardGold = 0;  ///< gold paid when the reward is taken
};

/// Which level is played, how far the player has unlocked, the running
/// level's pass score and reward, and its side tasks with their progress.
class SingleLevelState {
 public:
  static constexpr int kTutorialLevel = 0;
  static constexpr int kLastLevel = 27;
  /// Task progress: done, the reward can be taken.
  static constexpr int kTaskDone = -1;
  /// Task progress: the reward was taken.
  static constexpr int kTaskRewarded = -2;

  /// The instance; created and initialised on first call.
  static SingleLevelState* sharedSingleLevel();

  void init();

  /// Chooses a level and loads its definition.
  void setCurrentLevel(int level);
  int getCurrentLevel() const { return m_currentLevel; }
  int getFinishedLevel() const { return m_finishedLevel; }

  int getCurrentLevelPassScore() const { return m_passScore; }
  int getCurrentLevelPassReward() const { return m_passReward; }
  int getCurrentLevelScore() const { return m_currentLevelScore; }
  void setCurrentLevelScore(int score) { m_currentLevelScore = score; }
  /// True when the saved game of the level already reached the pass score.
  bool isFinishedCurrenLevel() const { return m_currentLevelScore >= m_passScore; }
  int getCurrentLevelMaxScore() const { return m_maxScore; }
  void setCurrentLevelMaxScore(int score) { m_maxScore = score; }

  /// Opens the next level, up to the last one.
  void UnLockLevel();

  const std::vector<int>& getCurrentLevelTask() const { return m_currentLevelTask; }
  const std::map<int, Task>& getCurrentLevelTaskInfo() const { return m_taskInfo; }
  const std::map<int, int>& getCurrentLevelTaskState() const { return m_taskState; }

  /// Updates task progress after a committed move.
  void checkTask(const JudgeResult* result);
  /// Pays the reward of a done task and marks it taken.
  void getReward(int type);
  void cleanTask();

 private:
  SingleLevelState() = default;
  friend class SingleLevelStateTestAccess;

  int m_finishedLevel = 3;  ///< highest unlocked level
  int m_currentLevel = 0;  ///< level being played
  int m_currentLevelScore = 0;  ///< score of the saved game in progress
  int m_maxScore = 0;  ///< best score of the level
  int m_passScore = 0;
  int m_passReward = 0;
  std::vector<int> m_currentLevelTask;  ///< task types of the three slots, in slot order
  std::map<int, Task> m_taskInfo;  ///< task type -> task
  std::map<int, int> m_taskState;  ///< task type -> progress (or kTaskDone / kTaskRewarded)
};
