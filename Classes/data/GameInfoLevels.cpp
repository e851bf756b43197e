// Level definitions: the built-in endless level, the story levels of
// level.ini, and the draw of the next unit from them.
#include <algorithm>
#include <climits>
#include <cmath>

#include "data/GameInfo.h"
#include "data/IniLookup.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"

using gamedata::iniFile;
using gamedata::numbered;

// A unit's position here is its index in both odds tables and the number in the "unit_" keys of
// level.ini. Reordering the list would give every level's shares to other units.
const UnitType GameInfo::kOddsOrder[kOddsUnitCount] = {
    UNIT_MAIN_1,    UNIT_MAIN_2,    UNIT_MAIN_3,    UNIT_MAIN_4,    UNIT_MAIN_5,    UNIT_MAIN_6,
    UNIT_MAIN_7,    UNIT_MAIN_8,    UNIT_MAIN_9,    UNIT_REMAINS_1, UNIT_REMAINS_2, UNIT_REMAINS_3,
    UNIT_REMAINS_4, UNIT_REMAINS_5, UNIT_STONE_1,   UNIT_STONE_2,   UNIT_GENERAL,   UNIT_TAOIST,
    UNIT_RUBY,      UNIT_HAMMER,    UNIT_STAFF,
};

namespace {

constexpr const char* kLevelFile = "level.ini";
/// A level places a few start units; more entries than this mean a damaged file.
constexpr int kMaxInitEntries = 100;

/// A file coordinate cut towards zero, held to the int range.
int truncateToInt(float value) {
  // Converting NaN to int is undefined, so it is caught before the cast.
  if (std::isnan(value)) return 0;
  // INT_MAX as a float rounds up to 2147483648, so the test needs >= to catch that value. The
  // largest float below it, 2147483520, still fits an int.
  if (value >= static_cast<float>(INT_MAX)) return INT_MAX;
  if (value <= static_cast<float>(INT_MIN)) return INT_MIN;
  return static_cast<int>(value);
}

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

void GameInfo::setLevelInformation(int level) {
  // Clears the old level first. The file loader appends start units, and the endless loader sets
  // repeat odds only for the units it lists, so leftovers would otherwise survive.
  m_levelInfo = LevelInfo();
  if (level == kEndlessLevel) {
    loadEndlessLevel(m_levelInfo);
  } else {
    loadLevelFromFile(level, m_levelInfo);
  }
}

void GameInfo::loadLevelFromFile(int level, LevelInfo& info) {
  const kob::KobIniFile* ini = iniFile(kLevelFile);
  const std::string section = numbered("level", level);
  info.passScore = ini->getInt(section, "passScore");
  info.passReward = ini->getInt(section, "passReward");
  // The file gives each unit's own share; the table keeps running sums.
  long long running = 0;
  for (int i = 0; i < kOddsUnitCount; ++i) {
    const engine::Point share = ini->getPoint(section, numbered("unit_", i));
    // Shares of 500, 300, 0 and 200 become thresholds 500, 800, 800 and 1000. The sum is kept in a
    // wider type, so 21 int-sized shares cannot overflow it, and only the stored value is clamped.
    running += truncateToInt(share.x);
    info.unitOdds[i] = static_cast<int>(std::max<long long>(INT_MIN, std::min<long long>(INT_MAX, running)));
    // Repeat odds are not summed, because getNewUnit tests each against a draw of its own.
    info.unitRepeatOdds[i] = truncateToInt(share.y);
  }
  // A missing or negative count leaves the list empty, since the loop below then never runs.
  int entries = ini->getInt(section, "init_num");
  if (entries > kMaxInitEntries) {
    engine::log("GameInfo: level %d lists %d start entries, only the first %d are read", level, entries,
                kMaxInitEntries);
    entries = kMaxInitEntries;
  }
  for (int i = 0; i < entries; ++i) {
    const engine::Point entry = ini->getPoint(section, numbered("init_", i));
    info.initUnits.emplace_back(truncateToInt(entry.x), truncateToInt(entry.y));
  }
}

void GameInfo::loadEndlessLevel(LevelInfo& info) {
  struct Share {
    UnitType unit;
    int perMille;
    int repeatPerMille;
  };
  // The shares add up to 1000, so the last threshold lies above every draw. Keep that total when
  // changing one of them.
  static const Share kShares[] = {
      {UNIT_MAIN_1, 524, 300}, {UNIT_MAIN_2, 290, 150}, {UNIT_MAIN_3, 50, 80},
      {UNIT_MAIN_4, 30, 70},   {UNIT_GENERAL, 40, 100}, {UNIT_TAOIST, 16, 80},
      {UNIT_RUBY, 20, 0},      {UNIT_HAMMER, 30, 0},
  };
  info.passScore = 999999999;
  info.passReward = 0;
  int shares[kOddsUnitCount] = {};
  for (const Share& share : kShares) {
    // Each unit listed above must be in kOddsOrder; otherwise the index is -1 and the writes below
    // land outside the arrays.
    const int i = oddsIndex(share.unit);
    shares[i] = share.perMille;
    info.unitRepeatOdds[i] = share.repeatPerMille;
  }
  int running = 0;
  // Units without a share repeat the threshold before them: 894 after UNIT_MAIN_4 holds through
  // UNIT_STONE_2, then UNIT_GENERAL raises it to 934.
  for (int i = 0; i < kOddsUnitCount; ++i) {
    running += shares[i];
    info.unitOdds[i] = running;
  }
  info.initUnits = {{UNIT_MAIN_1, 10}, {UNIT_MAIN_2, 5}, {UNIT_STONE_1, 1}, {UNIT_MAIN_3, 1}};
}

// Repeating is tried first, then a fresh draw that may also give the same unit. In the endless
// level UNIT_MAIN_1 follows itself with 0.3 + 0.7 * 0.524, about 67 percent.
UnitType GameInfo::getNewUnit(UnitType previous) const {
  const long repeatDraw = engine::nextRandom() % 1000;
  const int previousIndex = oddsIndex(previous);
  // A previous unit outside the table, such as UNIT_EMPTY, has index -1 and skips the repeat.
  if (previousIndex >= 0 && repeatDraw < m_levelInfo.unitRepeatOdds[previousIndex]) {
    return previous;
  }
  const long draw = engine::nextRandom() % 1000;
  for (int i = 0; i < kOddsUnitCount; ++i) {
    // The first threshold strictly above the draw wins. In the endless level 523 gives UNIT_MAIN_1
    // and 524 gives UNIT_MAIN_2; a unit with no share adds no range and is passed over.
    if (m_levelInfo.unitOdds[i] > draw) return kOddsOrder[i];
  }
  // Reached when the thresholds end at or below the draw: if the last one is 800, draws from 800
  // to 999 end here.
  return UNIT_MAIN_1;
}
