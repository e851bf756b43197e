// The layout files: one section per screen part, each entry an image, a
// position and two scales read by index. Screens add their sections as they
// are built, so a section the file does not hold yet is still to come.
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "DataFiles.h"

namespace datacheck {
namespace {

constexpr float kDesignWidth = 800.0f;
constexpr float kDesignHeight = 480.0f;
// The account panel is a scroll view: its content runs below the screen as
// far as the scroll reaches.
constexpr float kAccountPanelScroll = 1590.0f;
constexpr float kAccountPanelLowestY = kDesignHeight - kAccountPanelScroll;

/// A layout section, the number of entries the game reads from it and how
/// far below the screen its positions may lie (0 for a section that does not
/// scroll).
struct LayoutSection {
  const char* name;
  int count;
  float lowestY = 0.0f;
};

const std::vector<LayoutSection> kUi02 = {
    {"21", 2},   {"22", 3},   {"23", 22}, {"24", 5},  {"25", 6},  {"30", 5},   {"40", 4},  {"51", 20},
    {"53", 21},  {"54", 7},   {"55", 16}, {"56", 15}, {"57", 11}, {"58", 11},  {"70", 24}, {"81", 51},
    {"90", 24},  {"100", 68, kAccountPanelLowestY}, {"120", 5}, {"130", 3}, {"150", 7}, {"160", 20},
};
const std::vector<LayoutSection> kUiWz = {
    {"21", 2}, {"22", 2}, {"23", 10}, {"24", 2}, {"25", 2},   {"30", 5},  {"54", 7},  {"55", 4}, {"56", 3},
    {"57", 2}, {"58", 2}, {"70", 5},  {"81", 15}, {"90", 1}, {"100", 23, kAccountPanelLowestY}, {"130", 1}, {"160", 10},
};
const std::vector<LayoutSection> kMap01 = {{"map01", 51}};

// The game reads a scale below this as "no scale" and draws at 1.0.
constexpr double kSmallestScale = 0.000001;
const std::string kImageSuffix = ".png";

bool endsWith(const std::string& text, const std::string& suffix) {
  return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

void checkScale(SectionReader& section, const std::string& key) {
  const std::string* value = section.find(key);
  if (value == nullptr) return;
  const std::optional<double> scale = section.decimal(key, *value);
  if (scale && *scale < kSmallestScale) section.warning(key, *value + " reads as scale 1.0");
}

std::string placeText(float lowestY) {
  if (lowestY == 0.0f) return "the 800 x 480 design screen";
  char text[96];
  std::snprintf(text, sizeof text, "the scrolled content (x 0..800, y %g..480)", static_cast<double>(lowestY));
  return text;
}

void checkEntry(SectionReader& section, int index, int count, float lowestY) {
  const std::string number = std::to_string(index);
  const std::string imageKey = "png_" + number;
  const std::string positionKey = "pos_" + number;
  const std::string* image = section.find(imageKey);
  const std::string* position = section.find(positionKey);
  if (image == nullptr && position == nullptr) {
    section.error(positionKey, "entry " + number + " missing: the section has " + std::to_string(count) +
                                   " entries (png_<i> or pos_<i> for each)");
  }
  if (image != nullptr) {
    if (image->empty()) {
      section.error(imageKey, "empty image name");
    } else if (endsWith(*image, kImageSuffix)) {
      section.error(imageKey, "\"" + *image + "\" ends in \".png\": the game appends it, reading \"" + *image +
                                  kImageSuffix + "\"");
    }
  }
  float x = 0.0f;
  float y = 0.0f;
  if (position != nullptr && section.checkPoint(positionKey, *position, x, y)) {
    if (x < 0.0f || x > kDesignWidth || y < lowestY || y > kDesignHeight) {
      section.warning(positionKey, *position + " lies outside " + placeText(lowestY));
    }
  }
  checkScale(section, "scale_x_" + number);
  checkScale(section, "scale_y_" + number);
}

void checkLayout(FileSections& file, const std::vector<LayoutSection>& sections) {
  PendingSections pending;
  pending.file = file.file();
  pending.filePresent = true;
  for (const LayoutSection& layout : sections) {
    auto section = file.find(layout.name);
    if (!section) {
      pending.sections.push_back(layout.name);
      continue;
    }
    for (int index = 0; index < layout.count; ++index) checkEntry(*section, index, layout.count, layout.lowestY);
    section->warnUnreadKeys("the game reads entries 0.." + std::to_string(layout.count - 1) +
                            " (png_<i>, pos_<i>, scale_x_<i>, scale_y_<i>)");
  }
  file.report().stillToCome(std::move(pending));
  file.warnUnreadSections("the game reads no such layout section from this file");
}

std::vector<std::string> sectionNames(const std::vector<LayoutSection>& sections) {
  std::vector<std::string> names;
  for (const LayoutSection& section : sections) names.push_back(section.name);
  return names;
}

}  // namespace

void checkUi02File(FileSections& file) { checkLayout(file, kUi02); }
void checkUiWzFile(FileSections& file) { checkLayout(file, kUiWz); }
void checkMap01File(FileSections& file) { checkLayout(file, kMap01); }
std::vector<std::string> ui02Sections() { return sectionNames(kUi02); }
std::vector<std::string> uiWzSections() { return sectionNames(kUiWz); }
std::vector<std::string> map01Sections() { return sectionNames(kMap01); }

}  // namespace datacheck
