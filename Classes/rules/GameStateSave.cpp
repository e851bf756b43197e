// The running level in its "Level%d" record: saving it, and restoring it (or
// starting a new game) when the level starts.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "data/GameInfo.h"
#include "engine/base/Log.h"
#include "persist/LevelRecord.h"
#include "persist/PlayerState.h"
#include "persist/UserRecord.h"
#include "persist/sgpgz.h"
#include "rules/GameState.h"
#include "rules/SavedLevelCheck.h"
#include "rules/SingleLevelState.h"

namespace {

int cellField(int x, int y) { return LevelRecord::kFirstCell + x * GameState::kBoardSize + y; }

/// A stored divisor, where 0 (a record without it) is the level-start 1.
int toolChanceDivisor(int stored) { return stored == 0 ? 1 : stored; }

/// Writes the level's three task slots into the record's numbers.
void putTasks(const SingleLevelState& single, std::vector<int>& fields) {
  const std::vector<int>& slots = single.getCurrentLevelTask();
  const std::map<int, Task>& tasks = single.getCurrentLevelTaskInfo();
  const std::map<int, int>& progress = single.getCurrentLevelTaskState();
  for (int slot = 0; slot < LevelRecord::kTaskSlots; ++slot) {
    const int first = LevelRecord::kFirstTask + slot * LevelRecord::kTaskFields;
    std::fill(fields.begin() + first, fields.begin() + first + LevelRecord::kTaskFields, LevelRecord::kNoTask);
    if (slot >= static_cast<int>(slots.size())) continue;
    const int type = slots[slot];
    auto task = tasks.find(type);
    auto state = progress.find(type);
    if (task == tasks.end()) continue;
    fields[first + LevelRecord::kTaskType] = type;
    fields[first + LevelRecord::kTaskUnit] = task->second.unitType;
    fields[first + LevelRecord::kTaskNeed] = task->second.needNum;
    fields[first + LevelRecord::kTaskReward] = task->second.rewardGold;
    fields[first + LevelRecord::kTaskProgress] = state == progress.end() ? 0 : state->second;
  }
}

}  // namespace

bool GameState::saveCurrentLevelInfo() {
  const int level = m_level.getCurrentLevel();
  if (level == SingleLevelState::kTutorialLevel) return true;
  bool levelStored = false;
  const int score = m_playerState.getScore();
  {
    // The server calls change the best score of the endless level from their
    // own threads; the whole read-modify-write holds the record lock.
    auto lock = sgpgz::lockRecords();
    std::string stored;
    sgpgz::KobGetStringByDecipher(LevelRecord::key(level), stored);
    if (stored.empty()) stored = LevelRecord::defaultValue();
    std::vector<int> fields = LevelRecord::numbers(stored);
    const int best = std::max(fields[LevelRecord::kBestScore], score);
    m_level.setCurrentLevelMaxScore(best);
    fields[LevelRecord::kBestScore] = best;
    fields[LevelRecord::kScore] = score;
    fields[LevelRecord::kGeneralNum] = m_generalNum;
    fields[LevelRecord::kTaoistNum] = m_taoistNum;
    fields[LevelRecord::kHand] = m_newUnit;
    fields[LevelRecord::kStorage] = m_lockerUnit;
    for (int x = 0; x < kBoardSize; ++x) {
      for (int y = 0; y < kBoardSize; ++y) fields[cellField(x, y)] = m_map[x][y];
    }
    // A unit the staff has lifted is in no cell until it is put down, and a
    // save can come between the staff's taps (the app going to the
    // background, the map button): it is saved in the cell it came from. The
    // running game keeps its lift, so the move can still be finished.
    if (m_staffState != STAFF_IDLE) fields[cellField(m_staffFrom.x, m_staffFrom.y)] = m_staffUnit;
    // The allowances (fields 42..47) belong to the store screen and stay as stored.
    putTasks(m_level, fields);
    fields[LevelRecord::kMoves] = m_moveNum;
    fields[LevelRecord::kPower] = m_playerState.getPower();
    fields[LevelRecord::kToolChance8] = m_toolChance8;
    fields[LevelRecord::kToolChance3] = m_toolChance3;
    levelStored = LevelRecord::store(level, fields);
    if (!levelStored) engine::log("Level%d record not stored", level);
  }
  const int gold = m_playerState.getGold();
  const int strength = m_playerState.getStrength();
  // The per-period best scores of the endless level go into the same write.
  const bool progressStored =
      level == GameInfo::kEndlessLevel
          ? UserRecord::saveEndlessLevelProgress(score, gold, strength, m_gameTime, m_level.getFinishedLevel())
          : UserRecord::saveLevelProgress(gold, strength, m_gameTime, m_level.getFinishedLevel());
  if (!progressStored) engine::log("User record: the progress of level %d not stored", level);
  return levelStored && progressStored;
}

void GameState::readCurrentLevelInfo() {
  clearResult();
  m_generals.clear();
  m_taoists.clear();
  const int level = m_level.getCurrentLevel();
  if (level == SingleLevelState::kTutorialLevel) {
    // The tutorial has no tasks; those of the level played before must not
    // count its moves.
    m_level.cleanTask();
    return;
  }
  std::string value;
  LevelRecord::readOrCreate(level, value);
  const std::vector<int> fields = LevelRecord::numbers(value);
  m_level.setCurrentLevelMaxScore(fields[LevelRecord::kBestScore]);
  m_generalNum = fields[LevelRecord::kGeneralNum];
  m_taoistNum = fields[LevelRecord::kTaoistNum];
  bool restored = false;
  if (fields[LevelRecord::kScore] != 0) {
    const int broken = savedlevel::firstBrokenGameField(fields);
    if (broken < 0) {
      restoreSavedGame(fields);
      restored = true;
    } else {
      engine::log("Level%d record: field %d holds %d, which no game can have; starting a new game", level,
                  broken, fields[broken]);
    }
  }
  if (!restored) initMap();
  m_level.setCurrentLevelTask(*this);
  recoredCurrentMove();
}

void GameState::restoreSavedGame(const std::vector<int>& fields) {
  m_gameMapState.clear();
  for (int x = 0; x < kBoardSize; ++x) {
    for (int y = 0; y < kBoardSize; ++y) {
      const auto unit = static_cast<UnitType>(fields[cellField(x, y)]);
      m_map[x][y] = unit;
      m_gameMapState.push_back({MapPoint(x, y), unit});
      // The record keeps no arrival order: the lists follow row order.
      if (unit == UNIT_GENERAL) m_generals.emplace_back(x, y);
      if (unit == UNIT_TAOIST) m_taoists.emplace_back(x, y);
    }
  }
  resetGameTempMap();
  m_playerState.setScore(fields[LevelRecord::kScore]);
  m_newUnit = static_cast<UnitType>(fields[LevelRecord::kHand]);
  m_lockerUnit = static_cast<UnitType>(fields[LevelRecord::kStorage]);
  m_moveNum = fields[LevelRecord::kMoves];
  m_playerState.setPower(fields[LevelRecord::kPower]);
  m_toolChance8 = toolChanceDivisor(fields[LevelRecord::kToolChance8]);
  m_toolChance3 = toolChanceDivisor(fields[LevelRecord::kToolChance3]);
}
