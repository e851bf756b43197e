/*
 * Drives a scroll view with injected touches and frames of fixed length, then reads back its
 * position, move mode and limits. build() sets up a new runner, a view and a counting screen
 * beneath it, and has to run before drag() or settle(). drag() lets time pass between finger
 * moves, so the speed at the lift is known, and settle() then records the motion frame by frame
 * until the view rests. Tests that send moves without frames in between look at how the view
 * follows the finger, apart from any speed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/backend/headless/HeadlessRunner.h"
#include "engine/base/Create.h"
#include "widgets/KobScrollView.h"

namespace {

using engine::Point;
using engine::Rect;
using engine::Size;

// Three of these make 50 ms, the time of the quick flicks below.
constexpr float kFrame = 1.0f / 60.0f;

/// The screen beneath the view: it takes every touch that reaches it.
class ScreenBelow : public engine::Layer {
 public:
  static ScreenBelow* create() { return engine::create<ScreenBelow>(); }
  bool init() override {
    if (!engine::Layer::init()) return false;
    setTouchEnabled(true);
    return true;
  }
  bool touchBegan(engine::Touch* /*touch*/) override {
    // Rises only for touches the view declined or took without swallowing.
    ++m_touches;
    return true;
  }
  int m_touches = 0;
};

// There is no SetUp: the pointers stay null until a test calls build(), and each further call
// replaces the runner, the view and the screen, with their counts and positions.
class KobScrollViewTest : public ::testing::Test {
 protected:
  /// A list of rows 300 units taller than the screen, in a window of `window`.
  void build(const Size& window = Size(800, 480), float maxLimit = 300) {
    // The old runner goes first: it gives the window size back as it goes.
    m_runner.reset();
    // Assigning without the reset above would create the new runner before destroying the old one,
    // whose end would then undo the new window size.
    m_runner = std::make_unique<engine::HeadlessRunner>(window);
    engine::Scene* scene = engine::Scene::create();
    m_below = ScreenBelow::create();
    scene->addChild(m_below);
    // The view measures 800 x 480 design units whatever the window, and its priority of -128 puts
    // it ahead of the screen beneath.
    m_view = KobScrollView::create(Size(800, 480), maxLimit, -128);
    // A failure here leaves build() only; the calling test runs on.
    ASSERT_NE(m_view, nullptr);
    scene->addChild(m_view);
    engine::Director::sharedDirector()->runWithScene(scene);
    m_runner->frame(0.0f);
  }

  /// A finger from `fromY` to `toY` (design units, in the middle of the
  /// screen) over `frames` frames, then lifted.
  void drag(float fromY, float toY, int frames) {
    // Each move follows a frame, and the last one lands exactly on toY. From 100 to 200 in 3
    // frames the finger passes 133.3 and 166.7 and is lifted at 200 after 50 ms.
    m_runner->touchDown(Point(400, fromY));
    for (int i = 1; i <= frames; ++i) {
      m_runner->frame(kFrame);
      m_runner->touchMove(Point(400, fromY + (toY - fromY) * static_cast<float>(i) / static_cast<float>(frames)));
    }
    m_runner->touchUp(Point(400, toY));
  }

  /// Runs frames until the view rests; the positions it passed through.
  std::vector<float> settle(int maxFrames = 600) {
    // Empty if the view is already at rest. The limit of 600 frames, 10 s, ends the loop for a
    // view that never stops, so callers check isMoving() afterwards.
    std::vector<float> positions;
    for (int i = 0; i < maxFrames && m_view->isMoving(); ++i) {
      m_runner->frame(kFrame);
      positions.push_back(m_view->getPositionY());
    }
    return positions;
  }

  std::unique_ptr<engine::HeadlessRunner> m_runner;
  ScreenBelow* m_below = nullptr;
  KobScrollView* m_view = nullptr;
};

TEST_F(KobScrollViewTest, AQuickFlickKeepsTheListMovingAndASlowDragDoesNot) {
  struct Case {
    const char* what;
    float start;
    float fromY, toY;
    int frames;
    int mode;
    float rest;  ///< where the view comes to rest
  };
  // 100 units in 50 ms is 2000 units/s; in 200 ms 500 units/s, under the 800
  // a fling needs. A fling slows by 1000 units/s every second: 2000 units.
  const Case cases[] = {
      {"flick up", 0, 100, 200, 3, KobScrollView::kMoveFlingUp, 2100},
      {"slow drag up", 0, 100, 200, 12, KobScrollView::kMoveNone, 100},
      {"flick down", 3000, 300, 200, 3, KobScrollView::kMoveFlingDown, 900},
      {"slow drag down", 3000, 300, 200, 12, KobScrollView::kMoveNone, 2900},
      {"133 ms", 0, 100, 200, 8, KobScrollView::kMoveNone, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A limit of 5000 keeps both ends out of the way. The flick down is let go at 2900 and runs
    // 2000 further, to 900; the 133 ms drag reaches 750 units/s, just short of a fling.
    build(Size(800, 480), 5000);
    m_view->setPositionY(c.start);
    drag(c.fromY, c.toY, c.frames);
    // Mode and motion are read before settle(), which runs the fling out.
    EXPECT_EQ(m_view->getMoveMode(), c.mode);
    EXPECT_EQ(m_view->isMoving(), c.mode != KobScrollView::kMoveNone);
    const std::vector<float> path = settle();
    EXPECT_FALSE(m_view->isMoving());
    EXPECT_NEAR(m_view->getPositionY(), c.rest, 1.0f);
    // Slowing all the way: each frame covers less ground than the one before.
    for (std::size_t i = 2; i < path.size(); ++i) {
      // Two steps need three positions, hence the start at 2; the small allowance absorbs float
      // rounding. A slow drag leaves the path empty and nothing to compare.
      EXPECT_LE(std::abs(path[i] - path[i - 1]), std::abs(path[i - 1] - path[i - 2]) + 1e-3f) << i;
    }
  }
}

TEST_F(KobScrollViewTest, AFlingIntoAnEndOvershootsAndComesToRestOnIt) {
  struct Case {
    const char* what;
    float start;
    float fromY, toY;
    float end;
  };
  const Case cases[] = {
      {"upper end", 0, 100, 200, 300},
      {"lower end", 200, 300, 200, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // With the default limits of 0 to 300, a fling that could cover 2000 units is sure to meet the
    // end.
    build();
    m_view->setPositionY(c.start);
    drag(c.fromY, c.toY, 3);
    const std::vector<float> path = settle();
    ASSERT_FALSE(path.empty());
    // The upper end is overshot upwards and the lower one downwards, so the farthest point is the
    // maximum for one and the minimum for the other.
    const float farthest =
        c.end > 0 ? *std::max_element(path.begin(), path.end()) : *std::min_element(path.begin(), path.end());
    EXPECT_GT(std::abs(farthest - c.end), 1.0f) << "it went past the end";
    // Compared exactly: the view has to finish on the end itself, not merely near it.
    EXPECT_EQ(m_view->getPositionY(), c.end);
    EXPECT_FALSE(m_view->isMoving());
  }
}

TEST_F(KobScrollViewTest, PulledPastAnEndItFollowsAtHalfSpeedAndSpringsBack) {
  struct Case {
    const char* what;
    float start;
    float step;  ///< of the finger, ten times
    float pulled;
    int mode;
    std::vector<float> springBack;
  };
  const Case cases[] = {
      {"past the upper end", 300, 10, 350, KobScrollView::kMoveSpringDown, {330, 310, 300}},
      {"past the lower end", 0, -10, -50, KobScrollView::kMoveSpringUp, {-30, -10, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    build();
    m_view->setPositionY(c.start);
    m_runner->touchDown(Point(400, 240));
    for (int i = 1; i <= 10; ++i) {
      m_runner->touchMove(Point(400, 240 + c.step * static_cast<float>(i)));
      // Ten finger units move the view by 5, so ten steps from 300 give 350.
      EXPECT_FLOAT_EQ(m_view->getPositionY(), c.start + c.step / 2 * static_cast<float>(i));
    }
    EXPECT_EQ(m_view->getPositionY(), c.pulled);
    m_runner->touchUp(Point(400, 240 + c.step * 10));
    EXPECT_EQ(m_view->getMoveMode(), c.mode);
    // The view returns 20 units a frame and the last step is cut short at the end: 350, 330, 310,
    // 300.
    EXPECT_EQ(settle(), c.springBack);
    // Further frames show that it stays there.
    m_runner->frames(5);
    EXPECT_EQ(m_view->getPositionY(), c.springBack.back());
  }
}

TEST_F(KobScrollViewTest, WithinTheLimitsTheViewFollowsTheFingerExactly) {
  build();
  m_view->setPositionY(100);
  m_runner->touchDown(Point(400, 240));
  m_runner->touchMove(Point(400, 300));
  EXPECT_EQ(m_view->getPositionY(), 160);
  // The step that would cross the end goes at half speed, all of it.
  m_runner->touchMove(Point(400, 600));
  // The finger moves 300, which would take the view from 160 to 460, past 300. The whole step is
  // halved, giving 160 + 150 = 310; the part up to the end gets no full speed.
  EXPECT_EQ(m_view->getPositionY(), 310);
  m_runner->touchCancel(Point(400, 600));
}

TEST_F(KobScrollViewTest, ATouchStopsTheListWhereItIs) {
  build(Size(800, 480), 5000);
  drag(100, 200, 3);
  m_runner->frames(10);
  // Ten frames are a sixth of a second out of a fling of about two. Without this check a list that
  // never moved would pass the test.
  ASSERT_TRUE(m_view->isMoving());
  m_runner->touchDown(Point(400, 240));
  // Read after the finger goes down, so the frames that follow would show any motion left over.
  const float held = m_view->getPositionY();
  m_runner->frames(10);
  EXPECT_FALSE(m_view->isMoving());
  EXPECT_EQ(m_view->getPositionY(), held);
  m_runner->touchUp(Point(400, 240));
}

TEST_F(KobScrollViewTest, TouchesOutsideTheClippingReachTheScreenBelow) {
  struct Case {
    Size window;
    Point touch;  ///< window units
    bool claimed;
  };
  // The clipping rectangle is in design units: 100 .. 300 high.
  const Case cases[] = {
      {Size(800, 480), Point(400, 200), true},   {Size(800, 480), Point(400, 50), false},
      {Size(800, 480), Point(400, 300), true},   {Size(800, 480), Point(400, 301), false},
      {Size(1600, 960), Point(800, 400), true},  {Size(1600, 960), Point(800, 150), false},
      {Size(1600, 960), Point(800, 610), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.window.width << " wide, touch at " << c.touch.y);
    build(c.window);
    // The two points are opposite corners, not a corner and a size: the area is 200 high. In the
    // window of twice the size a touch at 400 means 200 and is inside, while 150 means 75 and 610
    // means 305, both outside.
    m_view->setScissorArea(Point(0, 100), Point(800, 300));
    m_runner->touchDown(c.touch);
    m_runner->touchMove(Point(c.touch.x, c.touch.y + 40));
    m_runner->touchUp(Point(c.touch.x, c.touch.y + 40));
    EXPECT_EQ(m_below->m_touches, c.claimed ? 0 : 1);
    // The finger moves 40 units, so a view that claimed the touch has left 0, and one that did not
    // is still there.
    EXPECT_EQ(m_view->getPositionY() != 0, c.claimed);
  }
}

TEST_F(KobScrollViewTest, AListThatLetsTouchesThroughStillScrolls) {
  for (bool swallows : {true, false}) {
    SCOPED_TRACE(swallows);
    build();
    // Registered again while running, as a screen that changes its mind does.
    m_view->setSwallowsTouches(swallows);
    m_view->setPriority(-127);
    // 60 units in 100 ms is 600 units/s, below a fling, so the view stays at 60 when the finger
    // lifts.
    drag(200, 260, 6);
    EXPECT_FLOAT_EQ(m_view->getPositionY(), 60.0f);
    EXPECT_EQ(m_below->m_touches, swallows ? 0 : 1) << "the screen beneath sees the touch too";
  }
}

TEST_F(KobScrollViewTest, ClippingScalesTheRectangleToTheWindow) {
  struct Case {
    Size window;
    bool clipping;
    Rect clip;  ///< window units
  };
  const Case cases[] = {
      {Size(800, 480), true, Rect(0, 100, 800, 200)},
      {Size(1600, 960), true, Rect(0, 200, 1600, 400)},
      {Size(854, 480), true, Rect(0, 100, 854, 200)},
      {Size(800, 480), false, Rect()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.window.width << (c.clipping ? " clipped" : " not clipped"));
    build(c.window);
    // The sprites need a picture only so that they are drawn and leave records in the frame.
    const std::vector<std::uint8_t> pixels(16 * 16 * 4, 255);
    engine::Texture2D* picture = engine::Texture2D::createWithPixels("row", 16, 16, pixels.data());
    engine::Sprite* row = engine::Sprite::createWithTexture(picture);
    m_view->addChild(row);
    // Drawn after the view, beside it.
    engine::Sprite* after = engine::Sprite::createWithTexture(picture);
    m_view->getParent()->addChild(after, 10);
    if (c.clipping) m_view->setScissorArea(Point(0, 100), Point(800, 300));
    // The records come from the last frame, so one has to run after the sprites are added and the
    // area is set.
    m_runner->frame(kFrame);
    const auto& draws = m_runner->backend().lastFrame();
    // Finds a record by the node that drew it, whatever the drawing order.
    auto drawOf = [&draws](const engine::Node* node) {
      return std::find_if(draws.begin(), draws.end(), [node](const engine::DrawRecord& d) { return d.node == node; });
    };
    ASSERT_NE(drawOf(row), draws.end());
    EXPECT_EQ(drawOf(row)->clipped, c.clipping);
    if (c.clipping) {
      // Each axis has its own scale: a window 854 wide and 480 high stretches the width from 800
      // to 854 and leaves the height at 200.
      EXPECT_EQ(drawOf(row)->clip, c.clip);
      // The getter keeps to design units even where the window is larger.
      EXPECT_EQ(m_view->getScissorArea(), Rect(0, 100, 800, 200));
    }
    ASSERT_NE(drawOf(after), draws.end());
    // Clipping must end with the view's own children, or whatever is drawn later would be cut off
    // as well.
    EXPECT_FALSE(drawOf(after)->clipped);
  }
}

TEST_F(KobScrollViewTest, ASecondFingerIsTakenButIgnored) {
  build();
  m_runner->touchDown(Point(400, 100), 0);
  m_runner->touchDown(Point(400, 100), 1);
  // Both fingers are claimed, so the second does not fall through to the screen.
  EXPECT_EQ(m_below->m_touches, 0);
  m_runner->touchMove(Point(400, 200), 1);
  // Finger 1 moved 100 units without effect; the 50 units of finger 0 then move the view by 50.
  EXPECT_EQ(m_view->getPositionY(), 0);
  m_runner->touchMove(Point(400, 150), 0);
  EXPECT_EQ(m_view->getPositionY(), 50);
  const float distance = m_view->getTouchDistance();
  m_runner->touchUp(Point(400, 200), 1);
  EXPECT_EQ(m_view->getTouchDistance(), distance) << "the ignored finger ends nothing";
  EXPECT_FALSE(m_view->isMoving());
  m_runner->touchUp(Point(400, 150), 0);
  EXPECT_EQ(m_view->getTouchDistance(), 50);
}

TEST_F(KobScrollViewTest, TheTouchDistanceTellsATapFromADrag) {
  build();
  m_runner->tap(Point(400, 200));
  EXPECT_EQ(m_view->getTouchDistance(), 0);
  drag(200, 260, 20);
  EXPECT_EQ(m_view->getTouchDistance(), 60);
  EXPECT_EQ(m_view->getBeginPos(), 200);
  // Also when the drag ends past an end of the list.
  m_view->setPositionY(300);
  // At the end the view moves only 2 units for these 4. The distance is that of the finger, so the
  // slower view does not make a drag look shorter.
  drag(200, 204, 20);
  EXPECT_EQ(m_view->getTouchDistance(), 4);
}

TEST_F(KobScrollViewTest, ACancelledTouchLeavesNothingPulledOrHeld) {
  build();
  m_view->setPositionY(300);
  m_runner->touchDown(Point(400, 200));
  m_runner->touchMove(Point(400, 260));
  ASSERT_EQ(m_view->getPositionY(), 330);
  m_runner->touchCancel(Point(400, 260));
  // Cancelling springs back as lifting does: 60 units of finger pulled the view 30 past 300, and
  // it returns by 20 and then by 10.
  EXPECT_EQ(settle(), (std::vector<float>{310, 300}));
  // The next finger is followed again.
  drag(200, 150, 20);
  EXPECT_EQ(m_view->getPositionY(), 250);
}

TEST_F(KobScrollViewTest, TheScrollBarFollowsTheView) {
  struct Case {
    float minLimit, maxLimit;
    bool clipping;  ///< 200 high
    float position;
    float size;
    float where;
  };
  // The bar's track is the limits' span plus the view's own height (480).
  const Case cases[] = {
      {0, 300, true, 150, 200.0f / 780, 0.5f},   {0, 300, true, -50, 150.0f / 780, 0.0f},
      {0, 300, true, 350, 150.0f / 780, 1.0f},   {0, 300, false, 0, 480.0f / 780, 0.0f},
      {0, 300, false, 300, 480.0f / 780, 1.0f},  {100, 100, true, 100, 200.0f / 480, 0.0f},
      {100, 100, true, 150, 150.0f / 480, 0.0f},
  };
  build();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.minLimit << ".." << c.maxLimit << " at " << c.position);
    // Each case gets a view of its own that joins no scene, since the bar's values need neither
    // frames nor touches.
    KobScrollView* view = KobScrollView::create(Size(800, 480), 0, -128);
    view->setMinLimit(c.minLimit);
    view->setMaxLimit(c.maxLimit);
    if (c.clipping) view->setScissorArea(Point(0, 100), Point(800, 300));
    view->setPositionY(c.position);
    // The bar shows the visible height over the track, less whatever is pulled past an end.
    // Clipped to 200 and at -50, that is (200 - 50) / 780.
    EXPECT_FLOAT_EQ(view->getScrollBarSizePrecent(), c.size);
    // The position is a share of the span and stays within 0 and 1: 150 of 300 gives 0.5, and 350
    // still gives 1. With equal limits there is no span to divide by, and the result is 0.
    EXPECT_FLOAT_EQ(view->getScrollBarPositionPercent(), c.where);
  }
}

TEST_F(KobScrollViewTest, LimitsGrowAndShrinkWithTheRows) {
  build();
  m_view->addMaxLimit(100);
  EXPECT_EQ(m_view->getMaxLimit(), 400);
  m_view->subMaxLimit(250);
  EXPECT_EQ(m_view->getMaxLimit(), 150);
  m_view->setPositionY(150);
  // Pulls 40 units up from the new end, so the view reaches 170 and has to spring back to 150.
  // This shows that the lowered limit governs the motion and is not merely reported.
  drag(200, 240, 20);
  EXPECT_EQ(m_view->getMoveMode(), KobScrollView::kMoveSpringDown);
  settle();
  EXPECT_EQ(m_view->getPositionY(), 150);
}

}  // namespace
