#include "rules/SingleLevelState.h"

#include "data/GameInfo.h"
#include "engine/base/Log.h"
#include "persist/LevelRecord.h"
#include "persist/UserRecord.h"
#include "persist/sgpgz.h"
#include "rules/GameState.h"

namespace {

/// Level opened to a player who has not passed any story level yet.
constexpr int kFirstFinishedLevel = 3;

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
  // A profile that cannot be read still opens the first story level, and no
  // profile opens more than there are levels.
  if (finished <= 0) finished = kFirstFinishedLevel;
  m_finishedLevel = finished > kLastLevel ? kLastLevel : finished;
}

void SingleLevelState::setCurrentLevel(int level) {
  m_currentLevel = level;
  int savedScore = 0;
  sgpgz::GetIntByKey(LevelRecord::key(level), LevelRecord::kScore, savedScore);
  m_currentLevelScore = savedScore;
  GameInfo* info = GameInfo::shareGameInfo();
  info->setLevelInformation(level);
  m_passScore = info->getLevelInformation().passScore;
  m_passReward = info->getLevelInformation().passReward;
}

void SingleLevelState::UnLockLevel() {
  if (m_finishedLevel != kLastLevel) ++m_finishedLevel;
}

void SingleLevelState::goNextLevel(GameState& game) {
  game.saveAchievementInfo();
  if (m_currentLevel == m_finishedLevel) UnLockLevel();
  // There is no level after the last one; the pass dialog shows the map there.
  if (m_currentLevel < kLastLevel) ++m_currentLevel;
  if (!UserRecord::setFinishedLevel(m_finishedLevel)) {
    engine::log("User record: the unlocked level %d not stored", m_finishedLevel);
  }
  setCurrentLevel(m_currentLevel);
}
