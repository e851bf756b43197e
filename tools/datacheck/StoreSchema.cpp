// store.ini: the eighteen store items, sections "0".."17".
#include <string>

#include "DataFiles.h"

namespace datacheck {
namespace {

constexpr int kStoreItemCount = 18;
const std::string kImageSuffix = ".png";

bool endsWith(const std::string& text, const std::string& suffix) {
  // The size test must come first: with a text shorter than the suffix the subtraction would wrap
  // around to a huge position and compare would throw.
  return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Each read reports its own problem and the next one still runs, so one item can yield several
// findings.
void checkItem(SectionReader& item) {
  item.wholeNumber("id", 0);
  item.wholeNumber("coin", 0);
  item.wholeNumber("gold", 0);
  if (const std::string* picture = item.nonEmpty("ui_id")) {
    // The second condition refuses a bare ".png", which ends correctly but has no name before the
    // suffix.
    if (!endsWith(*picture, kImageSuffix) || picture->size() == kImageSuffix.size()) {
      item.error("ui_id", "\"" + *picture + "\" is not a picture frame name ending in \".png\"");
    }
  }
  item.warnUnreadKeys("a store item reads id, coin, gold and ui_id");
}

}  // namespace

void checkStoreFile(FileSections& file) {
  for (int index = 0; index < kStoreItemCount; ++index) {
    if (auto item = file.require(std::to_string(index))) checkItem(*item);
  }
  file.warnUnreadSections("the game reads the items 0..17");
}

}  // namespace datacheck
