/*
 * Reads the panel's two layout sections, maps design points to real ones, and folds server codes.
 * A section that is absent or too short comes back as null, so callers must test the pointer
 * before indexing it.
 */
#include "menus/SliderLayerParts.h"

#include "net/ErrorState.h"
#include "toolkit/LayoutManager.h"

namespace sliderparts {
namespace {

constexpr int kChinese = 1;
// The highest entry each section must have: the last row's avatar frame and
// the last row's mark.
constexpr int kButtonEntries = 68;
// avatarEntry(5) is 32 + 7 * 5 = 67, so reading it takes a section of 68 entries.
constexpr int kCaptionEntries = 23;

const IniConf* section(const char* file, int needed) {
  int count = 0;
  const IniConf* entries = GameInfo::shareGameInfo()->getLayout(file, "100", &count);
  return entries != nullptr && count >= needed ? entries : nullptr;
}

}  // namespace

const IniConf* buttons() { return section("ui_02.ini", kButtonEntries); }
const IniConf* captions() { return section("ui_wz.ini", kCaptionEntries); }

engine::Point mapped(const engine::Point& design) { return LayoutManager::sharedLayoutManager()->toRealPosition(design); }

bool isChinese() { return GameInfo::shareGameInfo()->getLanguage() == kChinese; }

// With keep = {12}, code 12 returns 12, while code 1 or a null state returns kOther, 4.
int kept(const ErrorState* state, std::initializer_list<int> keep) {
  if (state == nullptr) return kOther;
  const int code = state->getErrorCode();
  for (int k : keep) {
    if (code == k) return code;
  }
  return kOther;
}

}  // namespace sliderparts
