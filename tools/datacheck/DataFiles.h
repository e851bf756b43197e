#pragma once

#include <string>
#include <vector>

#include "FileSections.h"
#include "Report.h"

namespace datacheck {

/// What the game reads from one data file.
struct DataFile {
  const char* name;
  /// A layout file: it grows screen by screen, so sections it does not hold
  /// yet (or the whole file) are still to come rather than missing.
  bool layout;
  /// Checks the sections the reader produced.
  void (*check)(FileSections& file);
  /// Lists what the game will read from the file once it exists (layout files).
  std::vector<std::string> (*expectedSections)();
};

/// Every data file the game reads, in the order the report lists them.
const std::vector<DataFile>& dataFiles();

void checkLevelFile(FileSections& file);
void checkStoreFile(FileSections& file);
void checkAchievementFile(FileSections& file);
void checkTaskFile(FileSections& file);
void checkLanguageFile(FileSections& file);

void checkUi02File(FileSections& file);
void checkUiWzFile(FileSections& file);
void checkMap01File(FileSections& file);
std::vector<std::string> ui02Sections();
std::vector<std::string> uiWzSections();
std::vector<std::string> map01Sections();

}  // namespace datacheck
