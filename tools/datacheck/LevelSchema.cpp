// level.ini: one section "level<n>" per story level, read when the level is
// chosen.
#include <string>

#include "Catalogue.h"
#include "DataFiles.h"

namespace datacheck {
namespace {

// Both ends are checked, so the loop in checkLevelFile asks for 27 - 3 + 1 = 25 sections.
constexpr int kFirstStoryLevel = 3;
constexpr int kLastStoryLevel = 27;
constexpr int kOddsUnitCount = 21;  // unit_0 .. unit_20, in the odds order of the draw
constexpr int kPerMille = 1000;
// Board cells outside the storage cell: no level can place more start units.
constexpr int kFreeCells = 35;

// A missing or malformed pair has already been reported by wholePair, so it is skipped here and
// adds nothing to the sum. The two range checks are independent: one key can get an error for its
// share and another for its repeat odds.
void checkOdds(SectionReader& level) {
  int shareSum = 0;
  for (int i = 0; i < kOddsUnitCount; ++i) {
    const std::string key = "unit_" + std::to_string(i);
    const std::optional<WholePair> odds = level.wholePair(key);
    if (!odds) continue;
    if (odds->first < 0) level.error(key, "share " + std::to_string(odds->first) + " is negative");
    if (odds->second < 0 || odds->second > kPerMille) {
      level.error(key, "repeat odds " + std::to_string(odds->second) + " outside 0..1000 per mille");
    }
    // A negative share stays out of the sum, otherwise it could hide an excess: shares of 700, 400
    // and -200 still count as 1100, not 900.
    if (odds->first > 0) shareSum += odds->first;
  }
  // The sum belongs to no single key, so the error has an empty key and is printed with the
  // section alone. A sum of exactly 1000 passes, and so does a smaller one.
  if (shareSum > kPerMille) {
    level.error("", "unit shares add up to " + std::to_string(shareSum) +
                        " per mille: the units past 1000 can never be drawn");
  }
}

void checkStartUnits(SectionReader& level) {
  const std::optional<int> count = level.wholeNumber("init_num", 0);
  if (!count) return;
  // The limit is tested before the loop because init_num decides how many keys are required: a
  // value of 5000 would otherwise bring up to 5000 "missing" errors.
  if (*count > kFreeCells) {
    level.error("init_num", std::to_string(*count) + " start entries cannot fit the 35 free cells");
    return;
  }
  int unitTotal = 0;
  // Entries run from init_0 to init_<count - 1>. With init_num=2 a key init_2 is not read here, so
  // warnUnreadKeys later reports it as unknown.
  for (int i = 0; i < *count; ++i) {
    const std::string key = "init_" + std::to_string(i);
    const std::optional<WholePair> entry = level.wholePair(key);
    if (!entry) continue;
    if (!isBoardUnit(entry->first)) {
      level.error(key, "unit " + std::to_string(entry->first) + " is not a board unit of the catalogue");
    }
    if (entry->second < 1) {
      level.error(key, "count " + std::to_string(entry->second) + " is below 1");
    } else {
      // The count is added even when the unit itself was refused above, so the total still covers
      // that entry. Counts below 1 are left out.
      unitTotal += entry->second;
    }
  }
  if (unitTotal > kMaxStartUnits) {
    level.error("", "start units fill " + std::to_string(unitTotal) + " of the 35 free cells, more than " +
                        std::to_string(kMaxStartUnits));
  }
}

void checkLevel(SectionReader& level) {
  // The returned numbers are not needed: the call itself reports a missing, malformed or too small
  // value and marks the key as read.
  level.wholeNumber("passScore", 1);
  level.wholeNumber("passReward", 0);
  checkOdds(level);
  checkStartUnits(level);
  // This has to stay last, since it warns about the keys that none of the calls above has looked
  // up.
  level.warnUnreadKeys("a level reads passScore, passReward, unit_0..unit_20, init_num and init_<i>");
}

}  // namespace

void checkLevelFile(FileSections& file) {
  for (int number = kFirstStoryLevel; number <= kLastStoryLevel; ++number) {
    if (auto level = file.require("level" + std::to_string(number))) checkLevel(*level);
  }
  // The tutorial may carry a definition of its own; the game reads it like any level.
  if (auto tutorial = file.find("level0")) checkLevel(*tutorial);
  // The presence of level2 is worth a warning only, and its keys are not checked.
  if (file.find("level2")) {
    file.report().keyWarning(file.file(), "level2", "",
                             "never read: the endless level's definition is built into the game");
  }
  file.warnUnreadSections("the game reads level0 and level3..level27");
}

}  // namespace datacheck
