// achievement.ini: the thresholds and rewards of the three achievement levels
// of each unit that has achievements.
#include <optional>
#include <string>

#include "Catalogue.h"
#include "DataFiles.h"

namespace datacheck {
namespace {

constexpr int kAchievementLevels = 3;

void checkUnit(SectionReader& unit) {
  std::optional<int> previousNeed;
  for (int level = 1; level <= kAchievementLevels; ++level) {
    const std::string needKey = "an" + std::to_string(level);
    const std::optional<int> need = unit.wholeNumber(needKey, 1);
    // Thresholds must rise strictly, so an1=10 with an2=10 is an error. The test needs both
    // values.
    if (need && previousNeed && *need <= *previousNeed) {
      unit.error(needKey, std::to_string(*need) + " must be above an" + std::to_string(level - 1) + " (" +
                              std::to_string(*previousNeed) + "): each level needs more units");
    }
    // An absent value is stored too, so the level after it is not compared with an older one.
    previousNeed = need;
    unit.wholeNumber("ag" + std::to_string(level), 0);
    unit.wholeNumber("ar" + std::to_string(level), 0);
  }
  unit.warnUnreadKeys("a unit reads an1..an3, ag1..ag3 and ar1..ar3");
}

}  // namespace

void checkAchievementFile(FileSections& file) {
  for (int unit : kAchievementUnits) {
    // require reports a missing section itself, so nothing is left to do here without one.
    if (auto section = file.require(std::to_string(unit))) checkUnit(*section);
  }
  // Has to follow the loop, because require is what marks a section as read.
  file.warnUnreadSections("the game reads the units 12..19 and 22..25");
}

}  // namespace datacheck
