// task.ini: the task variants a level draws from. Section "1" serves the story
// levels and the replacement of type 3 and 4 tasks, section "2" the endless
// level and the replacement of type 1 and 2 tasks.
#include <string>

#include "Catalogue.h"
#include "DataFiles.h"

namespace datacheck {
namespace {

constexpr int kTaskTypes = 4;
/// Variants a draw can pick per task type 1..4, by section.
constexpr int kStoryVariants[kTaskTypes] = {30, 30, 18, 11};
constexpr int kEndlessVariants[kTaskTypes] = {31, 35, 18, 11};

std::string taskKey(int type, char field, int variant) {
  return std::to_string(type) + "_" + field + std::to_string(variant);
}

void checkVariant(SectionReader& section, int type, int variant) {
  const std::string unitKey = taskKey(type, 'U', variant);
  if (const std::optional<int> unit = section.wholeNumber(unitKey, 0)) {
    if (!isTaskUnit(*unit)) {
      section.error(unitKey, "unit " + std::to_string(*unit) + " is not a unit of the catalogue");
    }
  }
  section.wholeNumber(taskKey(type, 'N', variant), 1);
  section.wholeNumber(taskKey(type, 'W', variant), 0);
}

void checkSection(FileSections& file, const std::string& name, const int (&variants)[kTaskTypes]) {
  auto section = file.require(name);
  if (!section) return;
  for (int type = 1; type <= kTaskTypes; ++type) {
    for (int variant = 1; variant <= variants[type - 1]; ++variant) checkVariant(*section, type, variant);
  }
  section->warnUnreadKeys("no draw reads this variant");
}

}  // namespace

void checkTaskFile(FileSections& file) {
  checkSection(file, "1", kStoryVariants);
  checkSection(file, "2", kEndlessVariants);
  file.warnUnreadSections("the game reads the sections 1 and 2");
}

}  // namespace datacheck
