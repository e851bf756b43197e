// The animations against the sheets the asset tool makes: every frame name
// the game asks for must be in the sheet it loads. A program of its own,
// since the shared frame lists are built once per process.
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "engine/backend/headless/HeadlessRunner.h"
#include "engine/base/FileUtils.h"
#include "game/GameAnimation.h"

namespace {

// Loads the built sheets into the engine's shared caches and checks the length of each frame list
// against a fixed count. The fixture must set the search path first and load the common sheets
// next, before a test asks the animation store for a list. The second test also switches the store
// through the six scenes, then looks up frames in the cache as those switches left it.
class ShippedSheetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::FileUtils::setSearchPaths({KOB_BUILD_RESOURCES_DIR});
    // The sheets the logo screen loads before anything is animated.
    for (const char* sheet : {"UI01.plist", "unit01.plist", "effect01.plist"}) {
      // A fatal failure in SetUp keeps the test body from running, so no list is built from an
      // incomplete cache.
      ASSERT_TRUE(engine::SpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(sheet)) << sheet;
    }
  }
  void TearDown() override { engine::FileUtils::setSearchPaths({}); }

  // As a member it is constructed before SetUp and destroyed after TearDown, so the engine calls
  // in both run while it exists.
  engine::HeadlessRunner m_runner;
};

TEST_F(ShippedSheetsTest, EveryAnimationFindsAllItsFrames) {
  GameAnimation* store = GameAnimation::ShareGameAnimation();
  struct Case {
    const char* what;
    const FrameList* list;
    std::size_t frames;
  };
  const Case cases[] = {
      {"General walk", store->getGeneralWalkAnimation(), 5},
      {"Taoist fly", store->getTaoistFlyAnimation(), 10},
      {"Lady walk", store->getLadyWalkAnimation(), 5},
      {"Man fly", store->getManFlyAnimation(), 10},
      {"Taoist smoke", store->getTaoistSmogAnimation(), 7},
      {"General standby", store->getGeneralStandbyAnimation(), 6},
      {"Taoist standby", store->getTaoistStandbyAnimation(), 6},
      {"Lady random", store->getLadyRandomAnimation(), 8},
      {"Lady standby", store->getLadyStandbyAnimation(), 4},
      {"Man random", store->getManRandomAnimation(), 6},
      {"Man standby", store->getManStandbyAnimation(), 6},
      {"open box", store->getOpenBoxAnimation(), 9},
  };
  for (const Case& c : cases) {
    // Fatal, because the next line dereferences the list.
    ASSERT_NE(c.list, nullptr) << c.what;
    EXPECT_EQ(c.list->size(), c.frames) << c.what;
  }
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(store->getGeneralRandomAnimation()->size(), 8u);
    EXPECT_EQ(store->getTaoistRandomAnimation()->size(), 8u);
  }
  // Numbers start at 1; the sixth list has three frames, the others four.
  for (int n = 1; n <= 6; ++n) EXPECT_EQ(store->getBeginAnimation(n)->size(), n == 6 ? 3u : 4u) << n;
}

TEST_F(ShippedSheetsTest, EverySceneFindsItsAnimalAndWeather) {
  GameAnimation* store = GameAnimation::ShareGameAnimation();
  // Indexed by scene - 1. Scene 2 expects 0: its list must exist but be empty, which is why null
  // is checked separately.
  const std::size_t animalFrames[] = {6, 0, 2, 4, 3, 6};
  for (int scene = 1; scene <= 6; ++scene) {
    store->changeSceneAnimation(scene);
    ASSERT_NE(store->getSceneAnimation(), nullptr) << scene;
    EXPECT_EQ(store->getSceneAnimation()->size(), animalFrames[scene - 1]) << scene;
  }
  auto* cache = engine::SpriteFrameCache::sharedSpriteFrameCache();
  ASSERT_TRUE(cache->addSpriteFramesWithFile("pangxie.plist"));
  // The pattern pads to two digits, so 1 becomes pangxie_01.png.
  EXPECT_EQ(FrameList::createWithPattern("pangxie_%02d.png", {1, 2, 3, 4})->size(), 4u);
  // No sheet is loaded just for the petals; their frames must come from those already in the
  // cache.
  EXPECT_EQ(FrameList::createWithPattern("petal_%02d.png", {1, 2, 3, 4, 5, 6})->size(), 6u);
  EXPECT_TRUE(cache->hasSpriteFrame("yudi.png"));
  EXPECT_NE(engine::TextureCache::sharedTextureCache()->addImage("xuehua.png"), nullptr);
  // Names must match exactly: dishu01.png has no underscore, unlike the others.
  for (const char* still :
       {"dishu01.png", "qingwa_01.png", "tuzi_01.png", "maotouying_01.png", "chuan_01.png", "pangxie_01.png"}) {
    EXPECT_TRUE(cache->hasSpriteFrame(still)) << still;
  }
}

}  // namespace
