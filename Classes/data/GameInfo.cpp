#include "data/GameInfo.h"

#include <ctime>

#include "engine/base/Log.h"
#include "engine/base/Random.h"

const UnitType GameInfo::kOddsOrder[kOddsUnitCount] = {
    UNIT_MAIN_1,    UNIT_MAIN_2,    UNIT_MAIN_3,    UNIT_MAIN_4,    UNIT_MAIN_5,    UNIT_MAIN_6,
    UNIT_MAIN_7,    UNIT_MAIN_8,    UNIT_MAIN_9,    UNIT_REMAINS_1, UNIT_REMAINS_2, UNIT_REMAINS_3,
    UNIT_REMAINS_4, UNIT_REMAINS_5, UNIT_STONE_1,   UNIT_STONE_2,   UNIT_GENERAL,   UNIT_TAOIST,
    UNIT_RUBY,      UNIT_HAMMER,    UNIT_STAFF,
};

namespace {

/// Position of `unit` in the odds tables, -1 when it has no odds.
int oddsIndex(UnitType unit) {
  for (int i = 0; i < GameInfo::kOddsUnitCount; ++i) {
    if (GameInfo::kOddsOrder[i] == unit) return i;
  }
  return -1;
}

}  // namespace

void LevelInfo::print() const {
  engine::log("passScore=%d", passScore);
  engine::log("passReward=%d", passReward);
  for (int i = 0; i < GameInfo::kOddsUnitCount; ++i) {
    engine::log("unit_%d={%d, %d}", i, unitOdds[i], unitRepeatOdds[i]);
  }
  engine::log("init_num=%d", static_cast<int>(initUnits.size()));
  for (size_t i = 0; i < initUnits.size(); ++i) {
    engine::log("init_%d={%d,%d}", static_cast<int>(i), initUnits[i].x, initUnits[i].y);
  }
}

GameInfo* GameInfo::shareGameInfo() {
  static GameInfo* s_instance = [] {
    auto* info = new GameInfo();
    info->init();
    return info;
  }();
  return s_instance;
}

bool GameInfo::init() {
  engine::seedRandom(static_cast<long>(time(nullptr)));
  return true;
}

void GameInfo::setLevelInformation(int level) {
  m_levelInfo = LevelInfo();
  if (level == kEndlessLevel) {
    loadEndlessLevel(m_levelInfo);
    return;
  }
  engine::log("GameInfo: no level data for level %d, its odds are empty", level);
}

void GameInfo::loadEndlessLevel(LevelInfo& info) {
  struct Share {
    UnitType unit;
    int perMille;
    int repeatPerMille;
  };
  static const Share kShares[] = {
      {UNIT_MAIN_1, 524, 300}, {UNIT_MAIN_2, 290, 150}, {UNIT_MAIN_3, 50, 80},
      {UNIT_MAIN_4, 30, 70},   {UNIT_GENERAL, 40, 100}, {UNIT_TAOIST, 16, 80},
      {UNIT_RUBY, 20, 0},      {UNIT_HAMMER, 30, 0},
  };
  info.passScore = 999999999;
  info.passReward = 0;
  int shares[kOddsUnitCount] = {};
  for (const Share& share : kShares) {
    const int i = oddsIndex(share.unit);
    shares[i] = share.perMille;
    info.unitRepeatOdds[i] = share.repeatPerMille;
  }
  int running = 0;
  for (int i = 0; i < kOddsUnitCount; ++i) {
    running += shares[i];
    info.unitOdds[i] = running;
  }
  info.initUnits = {{UNIT_MAIN_1, 10}, {UNIT_MAIN_2, 5}, {UNIT_STONE_1, 1}, {UNIT_MAIN_3, 1}};
}

UnitType GameInfo::getNewUnit(UnitType previous) const {
  const long repeatDraw = engine::nextRandom() % 1000;
  const int previousIndex = oddsIndex(previous);
  if (previousIndex >= 0 && repeatDraw < m_levelInfo.unitRepeatOdds[previousIndex]) {
    return previous;
  }
  const long draw = engine::nextRandom() % 1000;
  for (int i = 0; i < kOddsUnitCount; ++i) {
    if (m_levelInfo.unitOdds[i] > draw) return kOddsOrder[i];
  }
  return UNIT_MAIN_1;
}

const StoreItem& GameInfo::getStoreItem(int index) const {
  static const StoreItem kNoItem;
  if (index < 0 || index >= kStoreItemCount) return kNoItem;
  return m_storeItem[index];
}

UnitType GameInfo::getNextLevel(UnitType unit) {
  switch (unit) {
    case UNIT_REMAINS_1:
    case UNIT_STONE_1:
      return UNIT_REMAINS_2;
    case UNIT_STONE_2:
      return UNIT_REMAINS_3;
    case UNIT_REMAINS_4:
      return UNIT_REMAINS_5;
    case UNIT_MAIN_9:
    case UNIT_REMAINS_5:
      return UNIT_JEWEL_BOX;
    case UNIT_GENERAL:
    case UNIT_TAOIST:
      return UNIT_REMAINS_1;
    case UNIT_RUBY:
    case UNIT_HAMMER:
    case UNIT_STAFF:
      return UNIT_END;
    default:
      return static_cast<UnitType>(unit + 1);
  }
}

int GameInfo::getScore(UnitType unit) {
  switch (unit) {
    case UNIT_MAIN_1: return 5;
    case UNIT_MAIN_2: return 20;
    case UNIT_MAIN_3: return 100;
    case UNIT_MAIN_4: return 300;
    case UNIT_MAIN_5: return 1000;
    case UNIT_MAIN_6: return 2000;
    case UNIT_MAIN_7: return 5000;
    case UNIT_MAIN_8: return 10000;
    case UNIT_MAIN_9: return 20000;
    case UNIT_REMAINS_1: return 100;
    case UNIT_REMAINS_2: return 500;
    case UNIT_REMAINS_3: return 3000;
    case UNIT_REMAINS_4: return 10000;
    case UNIT_REMAINS_5: return 15000;
    case UNIT_GENERAL:
    case UNIT_TAOIST:
    case UNIT_GENERAL_LADY:
    case UNIT_TAOIST_MAN:
      return 20;
    default: return 0;
  }
}

int GameInfo::getPower(UnitType unit) {
  switch (unit) {
    case UNIT_MAIN_1:
    case UNIT_MAIN_2:
      return 1;
    case UNIT_MAIN_3: return 2;
    case UNIT_MAIN_4: return 3;
    case UNIT_MAIN_5: return 5;
    case UNIT_MAIN_6: return 10;
    case UNIT_MAIN_7: return 15;
    case UNIT_MAIN_8: return 20;
    case UNIT_MAIN_9: return 30;
    case UNIT_REMAINS_1: return 5;
    case UNIT_REMAINS_2: return 10;
    case UNIT_REMAINS_3: return 20;
    case UNIT_REMAINS_4: return 30;
    case UNIT_REMAINS_5: return 40;
    case UNIT_STONE_1:
    case UNIT_STONE_2:
      return 1;
    case UNIT_GENERAL:
    case UNIT_TAOIST:
      return 2;
    case UNIT_RUBY:
    case UNIT_HAMMER:
    case UNIT_STAFF:
      return 5;
    default: return 0;
  }
}

int GameInfo::getGold(UnitType unit) {
  switch (unit) {
    case UNIT_MAIN_5: return 5;
    case UNIT_MAIN_6: return 10;
    case UNIT_MAIN_7: return 15;
    case UNIT_MAIN_8: return 50;
    case UNIT_MAIN_9: return 100;
    case UNIT_REMAINS_2: return 20;
    case UNIT_REMAINS_3: return 30;
    case UNIT_REMAINS_4: return 50;
    case UNIT_REMAINS_5: return 120;
    default: return 0;
  }
}
