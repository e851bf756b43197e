/*
 * Runs a scene in a hidden SDL window, saves one screenshot and measures how closely parts of it
 * match pictures cut from the game's sheets. A test passes shoot() a scene builder, then fetches
 * the expected art with frame() or resource() and hands both to shownAt(). That pastes the art
 * where it should be and compares the result with the shot, so a value near 0 means it is already
 * there. Failed runs and unknown frames give empty pictures, which callers must check for.
 */
#include "MenuShots.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <utility>

#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"
#include "engine/backend/headless/HeadlessRunner.h"
#include "engine/backend/sdl/SdlRunner.h"
#include "engine/base/FileUtils.h"
#include "menus/LoadingLayer.h"
#include "shell/LogoLayer.h"
#include "shell/SceneMakers.h"

namespace menushots {
namespace {

/// Launches straight into one screen, built by `build` once the sheets are in.
class ScreenApp : public engine::Application {
 public:
  explicit ScreenApp(std::function<engine::Scene*()> build) : m_build(std::move(build)) { installSceneMakers(); }
  bool applicationDidFinishLaunching() override {
    engine::Director* director = engine::Director::sharedDirector();
    director->setProjection(engine::Projection::TwoD);
    director->setAnimationInterval(1.0 / 60.0);
    GameInfo::shareGameInfo()->setLanguage(0);
    // The sheets must be loaded before m_build runs, because the builder creates sprites from
    // their frames.
    loadInterfaceSheets();
    loadGameSheets();
    director->runWithScene(m_build());
    return true;
  }
  void applicationDidEnterBackground() override {}
  void applicationWillEnterForeground() override {}

 private:
  std::function<engine::Scene*()> m_build;
};

}  // namespace

ScreenPicture shoot(const std::function<engine::Scene*()>& build, double seconds) {
  // mkdtemp writes the folder's name over the X's, so this has to be a writable array, and folder
  // points into it.
  char pattern[] = "/tmp/menus_shots_XXXXXX";
  const char* folder = mkdtemp(pattern);
  if (folder == nullptr) return {};
  engine::FileUtils::setWritablePath(folder);
  engine::SdlRunOptions options;
  options.width = kWidth;
  options.height = kHeight;
  options.hidden = true;
  // The run goes on 0.3 seconds past the shot so that it does not end before the screenshot is
  // due.
  options.seconds = seconds + 0.3;
  options.screenshotFolder = folder;
  options.screenshotTimes = {seconds};
  bool ran = false;
  {
    ScreenApp app(build);
    ran = engine::runSdlApplication(app, options) == 0;
  }
  // Loaded before the folder is deleted below.
  ScreenPicture shot = ran ? ScreenPicture::load(std::string(folder) + "/shot_1.png") : ScreenPicture();
  engine::FileUtils::setWritablePath("");
  if (!std::getenv("KOB_KEEP_SHOTS")) std::filesystem::remove_all(folder);
  return shot;
}

ScreenPicture resource(const std::string& name) {
  return ScreenPicture::load(engine::FileUtils::fullPathForFilename(name));
}

ScreenPicture frame(const std::string& sheet, const std::string& name) {
  engine::HeadlessRunner reader;
  engine::SpriteFrameCache* cache = engine::SpriteFrameCache::sharedSpriteFrameCache();
  cache->addSpriteFramesWithFile(sheet + ".plist");
  engine::SpriteFrame* found = cache->spriteFrameByName(name);
  if (found == nullptr) return {};
  // A copy, since the frames are removed from the cache before the crop uses it.
  const engine::Rect rect = found->getRect();
  const ScreenPicture whole = resource(sheet + ".png");
  cache->removeSpriteFrames();
  return whole.crop(static_cast<int>(rect.origin.x), static_cast<int>(rect.origin.y),
                    static_cast<int>(rect.size.width), static_cast<int>(rect.size.height));
}

// Engine y grows upwards from the bottom and picture y downwards from the top. A 20 by 10 part
// centred at (100, 50) starts at x 90, y kHeight - 55.
PixelRect around(const engine::Point& at, int w, int h) {
  return PixelRect{static_cast<int>(std::lround(at.x - w / 2.0)),
                   static_cast<int>(std::lround(kHeight - at.y - h / 2.0)), w, h};
}

PixelRect inner(const PixelRect& r, int margin) {
  return {r.x + margin, r.y + margin, r.w - 2 * margin, r.h - 2 * margin};
}

double differenceFrom(const ScreenPicture& shot, const ScreenPicture& part, const PixelRect& rect, int margin) {
  ScreenPicture expected = shot;
  expected.blend(part, rect.x, rect.y);
  return meanDifference(shot, expected, inner(rect, margin));
}

// The margin is a quarter of the shorter side: a 100 by 40 part is compared over its inner 80 by
// 20.
double shownAt(const ScreenPicture& shot, const ScreenPicture& part, const engine::Point& at) {
  return differenceFrom(shot, part, around(at, part.width, part.height), std::min(part.width, part.height) / 4);
}

const IniConf& entry(const char* file, const char* section, int index) {
  return GameInfo::shareGameInfo()->getLayout(file, section)[index];
}

}  // namespace menushots
