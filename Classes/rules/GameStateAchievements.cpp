// Unit achievements: counting what committed moves made, and their record.
#include <vector>

#include "data/GameInfo.h"
#include "engine/base/Log.h"
#include "persist/AchievementRecord.h"
#include "rules/GameState.h"

namespace {

bool isAchievementUnit(int unit) {
  return (unit >= UNIT_MAIN_2 && unit <= UNIT_MAIN_9) || (unit >= UNIT_REMAINS_2 && unit <= UNIT_REMAINS_5);
}

/// The ladder step a placed unit stands on: stones and trapped enemies are
/// graves of the remains ladder.
int ladderStepOf(UnitType unit) {
  switch (unit) {
    case UNIT_STONE_1:
    case UNIT_GENERAL:
    case UNIT_TAOIST:
      return UNIT_REMAINS_1;
    case UNIT_STONE_2:
      return UNIT_REMAINS_2;
    default:
      return unit;
  }
}

}  // namespace

bool GameState::countAchievement(UnitType unit) {
  int& count = m_achievementState[unit];
  const AchievementInfo& info = GameInfo::shareGameInfo()->getAchievementInfo();
  auto need = info.need.find(unit);
  bool reached = false;
  if (need != info.need.end()) {
    const int first = need->second.level[0];
    const int second = need->second.level[1];
    reached = count == first - 1 || (count >= first && count == second - 1);
  }
  ++count;
  return reached;
}

UnitType GameState::judgeifAchievement() {
  UnitType reached = UNIT_EMPTY;
  const std::vector<LevelUpUnit>& records = m_judgeResult.levelUpUnits;
  for (size_t i = 0; i < records.size(); ++i) {
    const int result = records[i].result;
    if (!isAchievementUnit(result)) continue;
    // The touched cell made every step above what was put there; graves merged
    // elsewhere made every remains step up to their result.
    const int firstMade = i == 0 ? ladderStepOf(records[i].unit) + 1 : UNIT_REMAINS_2;
    for (int made = firstMade; made <= result; ++made) {
      if (isAchievementUnit(made) && countAchievement(static_cast<UnitType>(made))) {
        reached = static_cast<UnitType>(made);
      }
    }
  }
  return reached;
}

void GameState::readAchievementState() {
  const std::vector<int> counts = AchievementRecord::read();
  for (int i = 0; i < AchievementRecord::kFieldCount; ++i) {
    m_achievementState[GameInfo::kAchievementUnits[i]] = counts[i];
  }
}

bool GameState::saveAchievementInfo() {
  std::vector<int> counts;
  counts.reserve(AchievementRecord::kFieldCount);
  for (UnitType unit : GameInfo::kAchievementUnits) {
    auto it = m_achievementState.find(unit);
    counts.push_back(it == m_achievementState.end() ? 0 : it->second);
  }
  if (AchievementRecord::store(counts)) return true;
  engine::log("Achievement record not stored");
  return false;
}
