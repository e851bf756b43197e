// The scroll view's clipping as SDL draws it: only the rectangle shows,
// scaled from the design space to the window.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/Director.h"
#include "engine/LayerColor.h"
#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/base/FrameHook.h"
#include "widgets/KobScrollView.h"

namespace {

using engine::Point;
using engine::Size;

// Half the design size: the clipping rectangle shrinks by half.
constexpr int kWidth = 400;
constexpr int kHeight = 240;

using SurfacePtr = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;

SurfacePtr loadRgba(const std::string& path) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  SurfacePtr converted(loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0) : nullptr,
                       SDL_FreeSurface);
  if (loaded) SDL_FreeSurface(loaded);
  return converted;
}

/// The red channel at window point (x, y), y up.
int redAt(SDL_Surface* picture, int x, int y) {
  const int row = picture->h - 1 - y;
  return static_cast<const std::uint8_t*>(picture->pixels)[row * picture->pitch + x * 4];
}

class ScrollViewClippingSdlTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::SdlWindowOptions options;
    options.width = kWidth;
    options.height = kHeight;
    options.hidden = true;
    std::string error;
    s_backend = engine::SdlBackend::create(options, error).release();
    ASSERT_NE(s_backend, nullptr) << error;
  }
  // The backend stays until the process ends, as the engine's own SDL tests
  // keep theirs (closing SDL unloads drivers the leak checker must see).
  void SetUp() override {
    ASSERT_NE(s_backend, nullptr);
    engine::Director* director = engine::Director::sharedDirector();
    director->setBackend(s_backend);
    director->setFrameSize(Size(kWidth, kHeight));
    char folder[] = "/tmp/scroll_clip_XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    m_shot = std::string(folder) + "/shot.png";
  }
  void TearDown() override {
    engine::Director* director = engine::Director::sharedDirector();
    director->purgeScenes();
    engine::SpriteFrameCache::sharedSpriteFrameCache()->removeSpriteFrames();
    engine::TextureCache::sharedTextureCache()->removeAllTextures();
    engine::runFrame(0.0f);
    director->setBackend(nullptr);
    director->setFrameSize(Size(800, 480));
    std::remove(m_shot.c_str());
    rmdir(m_shot.substr(0, m_shot.rfind('/')).c_str());
  }

  static engine::SdlBackend* s_backend;
  std::string m_shot;
};

engine::SdlBackend* ScrollViewClippingSdlTest::s_backend = nullptr;

TEST_F(ScrollViewClippingSdlTest, OnlyTheRectangleShows) {
  engine::Scene* scene = engine::Scene::create();
  KobScrollView* view = KobScrollView::create(Size(800, 480), 300, -128);
  ASSERT_NE(view, nullptr);
  // Design (200, 100) .. (600, 300): window (100, 50) .. (300, 150).
  view->setScissorArea(Point(200, 100), Point(600, 300));
  // A white row that covers the whole window, scrolled up a little: the
  // clipping stays where it is on the screen.
  view->addChild(engine::LayerColor::create(engine::Color4B(255, 255, 255, 255), kWidth, kHeight + 40));
  view->setPositionY(-20);
  scene->addChild(view);
  engine::Director* director = engine::Director::sharedDirector();
  director->runWithScene(scene);
  director->drawScene(0.0f);
  director->drawScene(1.0f / 60);
  ASSERT_TRUE(s_backend->savePicture(0, m_shot)) << SDL_GetError();
  SurfacePtr picture = loadRgba(m_shot);
  ASSERT_NE(picture, nullptr) << IMG_GetError();
  ASSERT_EQ(picture->w, kWidth);
  ASSERT_EQ(picture->h, kHeight);

  struct Probe {
    int x, y;
    bool white;
  };
  const Probe probes[] = {
      {200, 100, true},  {100, 50, true},  {299, 149, true},  {100, 149, true}, {299, 50, true},   {99, 100, false},
      {300, 100, false}, {200, 49, false}, {200, 150, false}, {10, 10, false},  {390, 230, false},
  };
  for (const Probe& probe : probes) {
    EXPECT_EQ(redAt(picture.get(), probe.x, probe.y) > 200, probe.white) << probe.x << ", " << probe.y;
  }
}

}  // namespace
