// The game started in a real SDL window (the offscreen driver: no display
// needed) as the desktop runner starts it: screenshots of the logo and of the
// main scene, compared with the pictures they are made of.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "ScreenPicture.h"
#include "engine/SpriteFrameCache.h"
#include "engine/backend/headless/HeadlessRunner.h"
#include "engine/backend/sdl/SdlRunner.h"
#include "engine/base/FileUtils.h"
#include "shell/AppDelegate.h"

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 480;

class TempFolder {
 public:
  TempFolder() {
    char pattern[] = "/tmp/shell_shots_XXXXXX";
    const char* made = mkdtemp(pattern);
    m_path = made != nullptr ? made : "";
  }
  ~TempFolder() {
    if (!m_path.empty() && !std::getenv("KOB_KEEP_SHOTS")) std::system(("rm -rf '" + m_path + "'").c_str());
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::string& path() const { return m_path; }

 private:
  std::string m_path;
};

ScreenPicture resource(const std::string& name) {
  return ScreenPicture::load(engine::FileUtils::fullPathForFilename(name));
}

/// The sheet frame `name` of `sheet` as its own picture.
ScreenPicture frame(const char* sheet, const char* picture, const char* name) {
  // The sheet's frames are read through an engine backend; the window's is gone.
  engine::HeadlessRunner reader;
  engine::SpriteFrameCache* cache = engine::SpriteFrameCache::sharedSpriteFrameCache();
  cache->addSpriteFramesWithFile(sheet);
  engine::SpriteFrame* found = cache->spriteFrameByName(name);
  if (found == nullptr) return {};
  const engine::Rect rect = found->getRect();
  const ScreenPicture whole = resource(picture);
  cache->removeSpriteFrames();
  return whole.crop(static_cast<int>(rect.origin.x), static_cast<int>(rect.origin.y),
                    static_cast<int>(rect.size.width), static_cast<int>(rect.size.height));
}

/// The window rectangle of a design rectangle centred at (x, y).
PixelRect around(float x, float y, float w, float h) {
  return PixelRect{static_cast<int>(std::lround(x - w / 2)), static_cast<int>(std::lround(kHeight - y - h / 2)),
                   static_cast<int>(std::lround(w)), static_cast<int>(std::lround(h))};
}

TEST(ShellScreenshotTest, LogoThenMainSceneAsLaidOut) {
  TempFolder folder;
  ASSERT_FALSE(folder.path().empty());
  engine::SdlRunOptions options;
  options.width = kWidth;
  options.height = kHeight;
  options.hidden = true;
  options.seconds = 6.5;
  options.screenshotFolder = folder.path();
  options.screenshotTimes = {2.0, 6.0};
  {
    AppDelegate app;
    ASSERT_EQ(engine::runSdlApplication(app, options), 0);
  }
  const ScreenPicture logoShot = ScreenPicture::load(folder.path() + "/shot_1.png");
  const ScreenPicture mainShot = ScreenPicture::load(folder.path() + "/shot_2.png");
  ASSERT_EQ(logoShot.width, kWidth);
  ASSERT_EQ(logoShot.height, kHeight);
  ASSERT_EQ(mainShot.width, kWidth);
  const PixelRect window{0, 0, kWidth, kHeight};

  // The logo film at 7 pictures a second: about picture 14 after 2 s, shown
  // whole and centred.
  int best = -1;
  double bestDifference = 1e9;
  for (int k = 0; k < 28; ++k) {
    char name[32];
    std::snprintf(name, sizeof name, "logo/%02d.jpg", k);
    const ScreenPicture picture = resource(name);
    ASSERT_EQ(picture.width, kWidth) << name;
    const double difference = meanDifference(logoShot, picture, window);
    if (difference < bestDifference) {
      bestDifference = difference;
      best = k;
    }
  }
  EXPECT_LT(bestDifference, 3.0) << "picture " << best;
  EXPECT_GE(best, 9);
  EXPECT_LE(best, 17);

  // The main scene: the title screen's start button and title picture
  // where the layout puts them, over the scene's background.
  const ScreenPicture background = resource("bg02.jpg");
  ASSERT_EQ(background.width, kWidth);
  const ScreenPicture start = frame("UI01.plist", "UI01.png", "ui02_21_1.png");
  ASSERT_GT(start.width, 0);
  const PixelRect startRect = around(400, 105, static_cast<float>(start.width), static_cast<float>(start.height));
  const PixelRect startInner{startRect.x + 4, startRect.y + 4, startRect.w - 8, startRect.h - 8};
  EXPECT_GT(meanDifference(mainShot, background, startInner), 20.0) << "the start button shows";
  ScreenPicture expected = background;
  expected.blend(start, startRect.x, startRect.y);
  const ScreenPicture caption = frame("Font_En.plist", "Font_En.png", "uiwz_21_1.png");
  ASSERT_GT(caption.width, 0);
  const PixelRect captionRect =
      around(400, 105, static_cast<float>(caption.width), static_cast<float>(caption.height));
  EXPECT_LT(meanDifference(mainShot, expected, startInner, {captionRect}), 12.0) << "the start button, unscaled";
  const ScreenPicture title = resource("title_e.png");
  ASSERT_GT(title.width, 0);
  const PixelRect titleRect = around(400, 404, static_cast<float>(title.width), static_cast<float>(title.height));
  expected = background;
  expected.blend(title, titleRect.x, titleRect.y);
  EXPECT_GT(meanDifference(mainShot, background, titleRect), 20.0) << "the title picture shows";
  EXPECT_LT(meanDifference(mainShot, expected, titleRect), 15.0) << "the title picture at its place, over the clouds";
}

}  // namespace
