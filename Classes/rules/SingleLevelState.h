#pragma once

#include <map>
#include <vector>

#include "data/BoardTypes.h"

class GameState;
class PlayerState;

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

  /// Task types.
  enum TaskType {
    TASK_MAKE_UNITS = 1,  ///< make needNum units by merging, over the level
    TASK_UNITS_ON_BOARD = 2,  ///< have needNum units on the board at once
    TASK_BIG_MERGE = 3,  ///< merge at least needNum units in one merge
    TASK_MERGE_STEPS = 4,  ///< exactly needNum merge steps from one placed unit
  };

  /// The instance; created and initialised on first call.
  static SingleLevelState* sharedSingleLevel();

  /// Reads the highest unlocked level from the profile.
  void init();

  /// Chooses a level: loads its definition and the score of its saved game.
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
  /// From the pass dialog: saves the achievements of `game`, unlocks when the
  /// level was the highest unlocked one, and chooses the next level.
  void goNextLevel(GameState& game);

  /// Loads the tasks stored with the level, or draws three new ones. Progress
  /// of a new task about units on the board counts the board of `board`.
  void setCurrentLevelTask(const GameState& board);
  const std::vector<int>& getCurrentLevelTask() const { return m_currentLevelTask; }
  const std::map<int, Task>& getCurrentLevelTaskInfo() const { return m_taskInfo; }
  const std::map<int, int>& getCurrentLevelTaskState() const { return m_taskState; }

  /// Updates task progress after a move committed on the board of `board`.
  void checkTask(const JudgeResult* result, const GameState& board);
  /// Replaces the task of `type` (its reward was paid) by a new one of the
  /// same type in the same slot.
  void finishTask(int type, const GameState& board);
  /// Pays the reward of a done task to `player` and marks it taken.
  void getReward(int type, PlayerState& player);
  void cleanTask();

 private:
  SingleLevelState() = default;
  friend class SingleLevelStateTestAccess;

  /// Takes the tasks of the record's numbers; false when they are not three
  /// tasks the rules could have drawn.
  bool loadStoredTasks(const std::vector<int>& fields);
  void drawTasks(const GameState& board);
  /// Task `type` of variant `variant` from section `section` of task.ini,
  /// with its starting progress.
  void takeTask(int type, const char* section, int variant, const GameState& board);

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
