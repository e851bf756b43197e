// The design space fills the window whatever its size and shape: scenes are
// stretched, and positions given in design units land proportionally.
#include <gtest/gtest.h>

#include "ShellFixture.h"
#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/backend/headless/HeadlessRunner.h"
#include "toolkit/DesignSpace.h"
#include "toolkit/LayoutManager.h"

namespace {

using engine::Point;
using engine::Size;

TEST(DesignSpaceTest, ScenesStretchToEveryWindow) {
  const struct {
    Size window;
    float scaleX;
    float scaleY;
  } cases[] = {
      {{800, 480}, 1.0f, 1.0f},        // the design size itself
      {{1600, 960}, 2.0f, 2.0f},       // same shape, twice as big
      {{854, 480}, 1.0675f, 1.0f},     // a little wider
      {{1280, 720}, 1.6f, 1.5f},       // 16:9
      {{480, 320}, 0.6f, 2.0f / 3.0f}, // 3:2, smaller than the design
      {{2400, 1080}, 3.0f, 2.25f},     // a tall phone held sideways
      {{600, 600}, 0.75f, 1.25f},      // square
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.window.width << " x " << c.window.height);
    engine::HeadlessRunner runner(c.window);
    engine::Scene* scene = createDesignScene();
    EXPECT_FLOAT_EQ(scene->getScaleX(), c.scaleX);
    EXPECT_FLOAT_EQ(scene->getScaleY(), c.scaleY);
    EXPECT_EQ(scene->getAnchorPoint(), Point(0, 0));
    EXPECT_EQ(scene->getPosition(), Point(0, 0));

    // Design corners and the centre land on the window's.
    engine::Node* probe = engine::Node::create();
    scene->addChild(probe);
    const struct {
      Point design;
      Point window;
    } marks[] = {
        {{0, 0}, {0, 0}},
        {{800, 480}, {c.window.width, c.window.height}},
        {{400, 240}, {c.window.width / 2, c.window.height / 2}},
        {{200, 120}, {c.window.width / 4, c.window.height / 4}},
    };
    for (const auto& mark : marks) {
      const Point onWindow = probe->convertToWorldSpace(mark.design);
      EXPECT_NEAR(onWindow.x, mark.window.x, 1e-3f);
      EXPECT_NEAR(onWindow.y, mark.window.y, 1e-3f);
      // Screens pass positions through the layout manager, which leaves them
      // in design units: the scene does the mapping, once.
      EXPECT_EQ(LayoutManager::sharedLayoutManager()->toRealPosition(mark.design), mark.design);
    }
  }
  LayoutManager::purgeSharedLayoutManager();
}

TEST(DesignSpaceTest, LayoutManagerFollowsTheRealGameSize) {
  LayoutManager* manager = LayoutManager::sharedLayoutManager();
  EXPECT_EQ(LayoutManager::sharedLayoutManager(), manager) << "one shared instance";
  EXPECT_FLOAT_EQ(LayoutManager::s_realGameWidth, 800.0f);
  EXPECT_FLOAT_EQ(LayoutManager::s_realGameHeight, 480.0f);
  EXPECT_EQ(manager->toRealPosition(123.5f, 45.25f), Point(123.5f, 45.25f));

  manager->reSetRealGameSize(1600.0f, 720.0f);
  EXPECT_EQ(manager->toRealPosition(400.0f, 240.0f), Point(800.0f, 360.0f));
  EXPECT_EQ(manager->toRealPosition(Point(10.0f, 480.0f)), Point(20.0f, 720.0f));

  // A new instance starts from the statics, which keep the last real size.
  LayoutManager::purgeSharedLayoutManager();
  EXPECT_EQ(LayoutManager::sharedLayoutManager()->toRealPosition(100.0f, 100.0f), Point(200.0f, 150.0f));

  LayoutManager::sharedLayoutManager()->reSetRealGameSize(800.0f, 480.0f);
  EXPECT_EQ(LayoutManager::sharedLayoutManager()->toRealPosition(100.0f, 100.0f), Point(100.0f, 100.0f));
  LayoutManager::purgeSharedLayoutManager();
}

}  // namespace
