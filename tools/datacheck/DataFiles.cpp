/*
 * Holds the table that ties each data file to its content check and, for layout files, to the list
 * of its expected sections.
 */
#include "DataFiles.h"

namespace datacheck {

const std::vector<DataFile>& dataFiles() {
  // Built on the first call. The null entries belong to files whose layout flag is false.
  static const std::vector<DataFile> files = {
      {"level.ini", false, checkLevelFile, nullptr},
      {"store.ini", false, checkStoreFile, nullptr},
      {"achievement.ini", false, checkAchievementFile, nullptr},
      {"task.ini", false, checkTaskFile, nullptr},
      {"language.ini", false, checkLanguageFile, nullptr},
      {"ui_02.ini", true, checkUi02File, ui02Sections},
      {"ui_wz.ini", true, checkUiWzFile, uiWzSections},
      {"map01.ini", true, checkMap01File, map01Sections},
  };
  return files;
}

}  // namespace datacheck
