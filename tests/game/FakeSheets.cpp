/*
 * Builds one frame object per animation frame name, each over a region of a single blank picture,
 * and hands them to the engine's caches in place of loaded sheets. The registry is filled by
 * whichever method needs it first and then stays unchanged for the life of the process, so a
 * pointer from one test is still good in the next. install() has to run again once the caches have
 * been emptied. The lookups read the registry itself, so their answers don't depend on what the
 * caches hold.
 */
#include "FakeSheets.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>

#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "engine/base/FileUtils.h"

namespace {

// `format` takes one integer, and both ends of `first` to `last` count. A format without a
// placeholder, such as "yudi.png" with 0 to 0, ignores the number and gives one frame. "%d" and
// "%02d" make different names: action3_03_1.png and action3_03_01.png are two frames.
struct Pattern {
  const char* format;
  int first;
  int last;
};

// Every frame name the character, scene and weather animations use.
const Pattern kPatterns[] = {
    {"action1_01_%d.png", 1, 4},   {"action1_02_%d.png", 1, 8},   {"action1_03_%d.png", 1, 8},
    {"action1_04_%d.png", 1, 6},   {"action2_05_%d.png", 1, 8},   {"action2_06_%d.png", 1, 8},
    {"action2_08_%d.png", 1, 6},   {"action2_09_%d.png", 2, 6},   {"action3_01_%d.png", 1, 8},
    {"action3_02_%d.png", 1, 4},   {"action3_03_%d.png", 1, 4},   {"action4_01_%d.png", 1, 6},
    {"action4_02_%d.png", 1, 5},   {"action4_03_%d.png", 1, 6},   {"action3_03_%02d.png", 0, 6},
    {"action3_02_%02d.png", 0, 8}, {"login_01_%d.png", 0, 3},     {"login_02_%d.png", 1, 2},
    {"login_03_%d.png", 0, 3},     {"login_04_%d.png", 0, 3},     {"login_05_%d.png", 0, 3},
    {"login_06_%d.png", 0, 3},     {"dishu%02d.png", 1, 6},       {"qingwa_%02d.png", 1, 2},
    {"tuzi_%02d.png", 1, 3},       {"maotouying_%02d.png", 1, 2}, {"chuan_%02d.png", 1, 6},
    {"pangxie_%02d.png", 1, 4},    {"petal_%02d.png", 1, 6},      {"yudi.png", 0, 0},
};

constexpr int kCell = 8;
constexpr int kCellsPerRow = 32;
// 256 pixels a side, which leaves room for 32 * 32 = 1024 cells; the patterns use 154. More cells
// than that would lie outside the picture.
constexpr int kSide = kCell * kCellsPerRow;

struct Registry {
  engine::Texture2D* picture = nullptr;
  std::map<std::string, engine::SpriteFrame*> frames;
};

// The lambda runs once, on the first call, and the registry is not deleted afterwards. The picture
// and the frames are retained so that emptying the caches can't free them. `cell` runs on across
// the patterns: cell 33 gets the region at x = 33 % 32 * 8 = 8, y = 33 / 32 * 8 = 8.
Registry& registry() {
  static Registry* s_registry = [] {
    auto* made = new Registry();
    const std::vector<std::uint8_t> pixels(kSide * kSide * 4, 0);
    made->picture = engine::Texture2D::createWithPixels("fake-sheet", kSide, kSide, pixels.data());
    made->picture->retain();
    int cell = 0;
    for (const Pattern& pattern : kPatterns) {
      for (int number = pattern.first; number <= pattern.last; ++number, ++cell) {
        char name[64];
        std::snprintf(name, sizeof name, pattern.format, number);
        // A region of its own, by which a sprite shows which frame it is on.
        const engine::Rect region(static_cast<float>(cell % kCellsPerRow * kCell),
                                  static_cast<float>(cell / kCellsPerRow * kCell), kCell, kCell);
        engine::SpriteFrame* frame = engine::SpriteFrame::createWithTexture(made->picture, region);
        frame->retain();
        made->frames[name] = frame;
      }
    }
    return made;
  }();
  return *s_registry;
}

}  // namespace

void FakeSheets::install() {
  Registry& sheets = registry();
  // A folder that holds nothing: the sheets' loading finds no file.
  engine::FileUtils::setSearchPaths({"/nonexistent/kob-fake-sheets"});
  auto* cache = engine::SpriteFrameCache::sharedSpriteFrameCache();
  for (const auto& [name, frame] : sheets.frames) cache->addSpriteFrame(frame, name);
  engine::TextureCache::sharedTextureCache()->addTexture("xuehua.png", sheets.picture);
}

void FakeSheets::uninstall() { engine::FileUtils::setSearchPaths({}); }

engine::SpriteFrame* FakeSheets::frame(const std::string& name) {
  auto found = registry().frames.find(name);
  if (found == registry().frames.end()) {
    ADD_FAILURE() << "no stand-in frame " << name;
    // ADD_FAILURE marks the test as failed but lets it run on, so a caller can receive null here.
    return nullptr;
  }
  return found->second;
}

std::string FakeSheets::nameOf(const engine::SpriteFrame* frame) {
  // Compares pointers, so a different frame object with the same region still gives "?".
  for (const auto& [name, candidate] : registry().frames) {
    if (candidate == frame) return name;
  }
  return "?";
}

std::string FakeSheets::shownBy(const engine::Sprite* sprite) {
  if (!sprite || !sprite->getTexture()) return "none";
  for (const auto& [name, frame] : registry().frames) {
    if (sprite->isFrameDisplayed(frame)) return name;
  }
  return "?";
}

std::vector<std::string> FakeSheets::namesOf(const std::vector<engine::SpriteFrame*>& frames) {
  std::vector<std::string> names;
  for (const engine::SpriteFrame* frame : frames) names.push_back(nameOf(frame));
  return names;
}
