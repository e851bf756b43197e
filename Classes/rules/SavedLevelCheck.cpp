#include "rules/SavedLevelCheck.h"

#include <algorithm>

#include "data/GameInfo.h"
#include "persist/LevelRecord.h"
#include "data/BoardTypes.h"
#include "rules/GameState.h"
#include "rules/SingleLevelState.h"

namespace savedlevel {
namespace {

/// Bounds no game reaches, which keep the sums the rules make of the numbers
/// (score plus gains, the pass reward from counts and moves) inside an int.
constexpr int kMaxScore = 999999999;
constexpr int kMaxCount = 1000000;

bool isCount(int value) { return value >= 0 && value <= kMaxCount; }

/// 0 (not stored: the level-start 1) or a power of two the doubling reaches.
bool isToolChanceDivisor(int value) {
  return value == 0 || (value > 0 && value <= GameState::kMaxToolChanceDivisor && (value & (value - 1)) == 0);
}

bool isTaskType(int value) { return value >= 1 && value <= 4; }

int cellField(int x, int y) { return LevelRecord::kFirstCell + x * GameState::kBoardSize + y; }

}  // namespace

bool isBoardUnit(int value) {
  switch (value) {
    case UNIT_EMPTY:
    case UNIT_REMAINS_1:
    case UNIT_REMAINS_2:
    case UNIT_REMAINS_3:
    case UNIT_REMAINS_4:
    case UNIT_REMAINS_5:
    case UNIT_STONE_1:
    case UNIT_STONE_2:
    case UNIT_GENERAL:
    case UNIT_TAOIST:
    case UNIT_JEWEL_BOX:
      return true;
    default:
      return value >= UNIT_MAIN_1 && value <= UNIT_MAIN_9;
  }
}

bool isHandUnit(int value) {
  // Compared as ints: a number outside the enumeration is no UnitType at all.
  const UnitType* first = GameInfo::kOddsOrder;
  const UnitType* last = first + GameInfo::kOddsUnitCount;
  return std::any_of(first, last, [value](UnitType unit) { return static_cast<int>(unit) == value; });
}

int firstBrokenGameField(const std::vector<int>& fields) {
  if (static_cast<int>(fields.size()) < LevelRecord::kFieldCount) return static_cast<int>(fields.size());
  // A hammer can take the score below 0.
  const int score = fields[LevelRecord::kScore];
  if (score > kMaxScore || score < -kMaxScore) return LevelRecord::kScore;
  if (!isHandUnit(fields[LevelRecord::kHand])) return LevelRecord::kHand;
  const int storage = fields[LevelRecord::kStorage];
  if (storage != UNIT_EMPTY && !isHandUnit(storage)) return LevelRecord::kStorage;
  int generals = 0;
  int taoists = 0;
  for (int x = 0; x < GameState::kBoardSize; ++x) {
    for (int y = 0; y < GameState::kBoardSize; ++y) {
      const int field = cellField(x, y);
      const int unit = fields[field];
      const bool lockerCell = MapPoint(x, y) == GameState::kLockerPoint;
      if (lockerCell ? unit != UNIT_LOCKER : !isBoardUnit(unit)) return field;
      generals += unit == UNIT_GENERAL;
      taoists += unit == UNIT_TAOIST;
    }
  }
  // Every enemy on the board was counted when it came; fewer counted would
  // make the trapped counts, and the pass reward, negative.
  if (!isCount(fields[LevelRecord::kGeneralNum]) || fields[LevelRecord::kGeneralNum] < generals) {
    return LevelRecord::kGeneralNum;
  }
  if (!isCount(fields[LevelRecord::kTaoistNum]) || fields[LevelRecord::kTaoistNum] < taoists) {
    return LevelRecord::kTaoistNum;
  }
  if (!isCount(fields[LevelRecord::kMoves])) return LevelRecord::kMoves;
  const int power = fields[LevelRecord::kPower];
  if (power < 0 || power > kMaxScore) return LevelRecord::kPower;
  if (!isToolChanceDivisor(fields[LevelRecord::kToolChance8])) return LevelRecord::kToolChance8;
  if (!isToolChanceDivisor(fields[LevelRecord::kToolChance3])) return LevelRecord::kToolChance3;
  return -1;
}

int firstBrokenTaskField(const std::vector<int>& fields) {
  const int end = LevelRecord::kFirstTask + LevelRecord::kTaskSlots * LevelRecord::kTaskFields;
  if (static_cast<int>(fields.size()) < end) return static_cast<int>(fields.size());
  bool seen[5] = {};
  for (int slot = 0; slot < LevelRecord::kTaskSlots; ++slot) {
    const int first = LevelRecord::kFirstTask + slot * LevelRecord::kTaskFields;
    const int type = fields[first + LevelRecord::kTaskType];
    if (!isTaskType(type) || seen[type]) return first + LevelRecord::kTaskType;
    seen[type] = true;
    if (!isBoardUnit(fields[first + LevelRecord::kTaskUnit]) || fields[first + LevelRecord::kTaskUnit] == 0) {
      return first + LevelRecord::kTaskUnit;
    }
    if (!isCount(fields[first + LevelRecord::kTaskNeed])) return first + LevelRecord::kTaskNeed;
    if (!isCount(fields[first + LevelRecord::kTaskReward])) return first + LevelRecord::kTaskReward;
    const int progress = fields[first + LevelRecord::kTaskProgress];
    if (progress < SingleLevelState::kTaskRewarded || progress > kMaxCount) return first + LevelRecord::kTaskProgress;
  }
  return -1;
}

}  // namespace savedlevel
