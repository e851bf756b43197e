#include <cmath>
#include <string>
#include <vector>

#include "AnimationFixture.h"
#include "game/GameAnimation.h"
#include "rules/ScriptedRandom.h"

namespace {

using engine::Point;

/// Within `tolerance` units: a sprite on the move covers some ground per frame.
#define EXPECT_NEAR_POINT(actual, expectedX, expectedY, tolerance) \
  do {                                                             \
    const Point where = (actual);                                  \
    EXPECT_NEAR(where.x, (expectedX), (tolerance)) << "x";         \
    EXPECT_NEAR(where.y, (expectedY), (tolerance)) << "y";         \
  } while (0)

/// What one sprite shows at moments of the scene's life.
struct Moment {
  double time;
  const char* frame;
};

class GameSceneAnimalsTest : public SceneLayerTest {
 protected:
  /// The frames `sprite` shows at each moment, in order.
  std::vector<std::string> framesAt(const engine::Sprite* sprite, const std::vector<Moment>& moments) {
    std::vector<std::string> shown;
    for (const Moment& moment : moments) {
      advanceTo(static_cast<float>(moment.time));
      shown.push_back(FakeSheets::shownBy(sprite));
    }
    return shown;
  }
  static std::vector<std::string> expectedFrames(const std::vector<Moment>& moments) {
    std::vector<std::string> frames;
    for (const Moment& moment : moments) frames.push_back(moment.frame);
    return frames;
  }
};

TEST_F(GameSceneAnimalsTest, AnySceneOutsideOneToSixShowsNothing) {
  for (int scene : {0, 7, -3}) {
    SCOPED_TRACE(scene);
    ScriptedRandom random;  // nothing may be drawn
    ASSERT_NE(show(scene), nullptr);
    advanceTo(static_cast<float>(m_time) + 120.0f, 0.5f);
    EXPECT_EQ(m_layer->getChildrenCount(), 0u);
    EXPECT_EQ(weatherLayerCount(), 0);
  }
}

TEST_F(GameSceneAnimalsTest, MolesPopUpEachAfterItsOwnPause) {
  // Pauses of 3, 4, 5, 6 and 7 s.
  ScriptedRandom random{10, 21, 2, 13, 4};
  show(1);
  const Point holes[] = {{580, 270}, {650, 210}, {550, 150}, {780, 100}, {750, 300}};
  ASSERT_EQ(m_layer->getChildrenCount(), 5u);
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_NEAR_POINT(animal(i)->getPosition(), holes[i].x, holes[i].y, 0.01f);
    EXPECT_EQ(animal(i)->getZOrder(), 3);
  }
  // Up through the six frames at 0.2 s each, then down again the same way.
  const std::vector<Moment> firstMole = {
      {2.9, "dishu01.png"}, {3.1, "dishu01.png"}, {3.3, "dishu02.png"}, {4.1, "dishu06.png"}, {4.3, "dishu06.png"},
      {4.5, "dishu05.png"}, {5.3, "dishu01.png"}, {8.3, "dishu01.png"}, {8.7, "dishu02.png"},
  };
  EXPECT_EQ(framesAt(animal(0), firstMole), expectedFrames(firstMole));
  // No more draws, and no weather.
  advanceTo(100.0f, 0.25f);
  EXPECT_EQ(weatherLayerCount(), 0);
  EXPECT_EQ(random.drawCount(), 5);
}

TEST_F(GameSceneAnimalsTest, MolesKeepTheirOwnRhythm) {
  ScriptedRandom random{0, 4};
  random.setFallback(9);  // the other three wait 12 s
  show(1);
  // The second mole waits 7 s: still down when the first is up.
  advanceTo(3.3f);
  EXPECT_EQ(FakeSheets::shownBy(animal(0)), "dishu02.png");
  EXPECT_EQ(FakeSheets::shownBy(animal(1)), "dishu01.png");
  advanceTo(7.3f);
  EXPECT_EQ(FakeSheets::shownBy(animal(1)), "dishu02.png");
  EXPECT_EQ(FakeSheets::shownBy(animal(2)), "dishu01.png");
}

TEST_F(GameSceneAnimalsTest, TheFrogHopsRoundAndComesBack) {
  ScriptedRandom random{3};  // a pause of 23 s
  random.setFallback(0);     // the rain's draws
  show(3);
  ASSERT_EQ(m_layer->getChildrenCount(), 1u);
  engine::Sprite* frog = animal(0);
  struct Stop {
    double time;
    float x, y, scale;
  };
  // Each hop takes 1 s, then 1 s of rest and the pause: 23 + 2 = 25 s apart.
  const Stop stops[] = {
      {22.9, 610, 230, 0.5f}, {24.1, 730, 215, 0.8f}, {49.1, 575, 180, 1.0f},
      {74.1, 610, 230, 0.5f}, {97.9, 610, 230, 0.5f}, {99.1, 730, 215, 0.8f},
  };
  for (const Stop& stop : stops) {
    SCOPED_TRACE(stop.time);
    advanceTo(static_cast<float>(stop.time));
    EXPECT_NEAR_POINT(frog->getPosition(), stop.x, stop.y, 0.5f);
    EXPECT_NEAR(frog->getScale(), stop.scale, 0.01f);
  }
}

TEST_F(GameSceneAnimalsTest, TheFrogCroaksAfterEachPause) {
  ScriptedRandom random{0};  // a pause of 20 s
  random.setFallback(0);
  show(3);
  // The frames at 1 s each, every 22 s.
  const std::vector<Moment> firstCroak = {{19.9, "qingwa_01.png"}, {20.5, "qingwa_02.png"}};
  EXPECT_EQ(framesAt(animal(0), firstCroak), expectedFrames(firstCroak));
  // Croaking, it hops: mid-hop it is well above the line between its stops.
  EXPECT_GT(animal(0)->getPositionY(), 260.0f);
  const std::vector<Moment> later = {
      {21.5, "qingwa_01.png"}, {41.9, "qingwa_01.png"}, {42.5, "qingwa_02.png"}, {43.5, "qingwa_01.png"}};
  EXPECT_EQ(framesAt(animal(0), later), expectedFrames(later));
}

TEST_F(GameSceneAnimalsTest, TheRabbitComesOutOfItsBurrowAndGoesBack) {
  ScriptedRandom random{2};  // x = 7 s
  random.setFallback(0);
  show(4);
  ASSERT_EQ(m_layer->getChildrenCount(), 2u);
  engine::Sprite* hopping = animal(0);
  engine::Sprite* sitting = animal(1);
  EXPECT_EQ(hopping->getAnchorPoint(), Point(1, 0));
  EXPECT_EQ(sitting->getAnchorPoint(), Point(1, 0));
  EXPECT_EQ(FakeSheets::shownBy(sitting), "tuzi_01.png");
  struct Step {
    double time;
    const char* frame;  ///< of the hopping rabbit
    float x;            ///< of the hopping rabbit
    bool sittingShown;
  };
  // Cycles of x + 6 = 13 s.
  const Step steps[] = {
      {6.9, "none", 875, false},         {7.5, "tuzi_01.png", 875, true},    {8.4, "tuzi_01.png", 875, true},
      {9.0, "tuzi_02.png", 837.5, true}, {9.7, "tuzi_02.png", 800, true},    {10.5, "tuzi_03.png", 800, true},
      {11.9, "tuzi_02.png", 800, true},  {12.5, "tuzi_02.png", 837.5, true}, {13.1, "tuzi_02.png", 875, false},
      {19.9, "tuzi_02.png", 875, false}, {20.5, "tuzi_01.png", 875, true},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.time);
    advanceTo(static_cast<float>(step.time));
    EXPECT_EQ(FakeSheets::shownBy(hopping), step.frame);
    EXPECT_NEAR(hopping->getPositionX(), step.x, 1.5f);
    EXPECT_EQ(sitting->isVisible(), step.sittingShown);
  }
  EXPECT_NEAR(sitting->getPositionX(), 800.0f, 0.01f);
}

TEST_F(GameSceneAnimalsTest, TheOwlBlinksEveryFiveSecondsAndBringsNoWeather) {
  ScriptedRandom random;  // the owl draws nothing
  show(5);
  ASSERT_EQ(m_layer->getChildrenCount(), 1u);
  EXPECT_NEAR_POINT(animal(0)->getPosition(), 700, 200, 0.01f);
  const std::vector<Moment> moments = {
      {4.9, "maotouying_01.png"},  {5.3, "maotouying_02.png"},  {5.5, "maotouying_01.png"},
      {10.5, "maotouying_01.png"}, {10.9, "maotouying_02.png"}, {11.1, "maotouying_01.png"},
  };
  EXPECT_EQ(framesAt(animal(0), moments), expectedFrames(moments));
  advanceTo(200.0f, 0.25f);
  EXPECT_EQ(weatherLayerCount(), 0);
}

TEST_F(GameSceneAnimalsTest, TheBoatSailsFromTheHorizonAndComesBack) {
  ScriptedRandom random;
  random.setFallback(0);  // the crab
  show(6);
  ASSERT_EQ(m_layer->getChildrenCount(), 2u);
  engine::Sprite* boat = animal(0);
  struct Stop {
    double time;
    float x, y, scale;
  };
  // Scale and course both last 31.5 s.
  const Stop stops[] = {
      {0.0, 650, 420, 0.2f},
      {8.0, 720, 350, 0.2f + 0.6f * 8 / 15},
      {15.5, 700, 200, 0.8f},
      {16.9, 700, 200, 0.8f},
      {19.25, 800, 125, 0.9f},
      {25.0, 650, 420, 0.2f},
      {39.5, 720, 350, 0.2f + 0.6f * 8 / 15},
  };
  for (const Stop& stop : stops) {
    SCOPED_TRACE(stop.time);
    advanceTo(static_cast<float>(stop.time));
    EXPECT_NEAR_POINT(boat->getPosition(), stop.x, stop.y, 1.0f);
    EXPECT_NEAR(boat->getScale(), stop.scale, 0.01f);
  }
}

TEST_F(GameSceneAnimalsTest, TheBoatRowsWithoutPause) {
  ScriptedRandom random;
  random.setFallback(0);
  show(6);
  const std::vector<Moment> moments = {
      {0.1, "chuan_01.png"}, {0.3, "chuan_02.png"}, {1.1, "chuan_06.png"},
      {1.3, "chuan_01.png"}, {2.5, "chuan_01.png"}, {30.1, "chuan_01.png"},
  };
  EXPECT_EQ(framesAt(animal(0), moments), expectedFrames(moments));
}

TEST_F(GameSceneAnimalsTest, TheCrabWalksOnlyWhileItsLegsMove) {
  // Rests of 10, 15 and 19 s.
  ScriptedRandom random{0, 5, 9};
  show(6);
  engine::Sprite* crab = animal(1);
  struct Stop {
    double time;
    float x, y;
    const char* frame;
  };
  // Steps of 1 s, in step with the four frames at 0.25 s; a cycle of 47 s.
  const Stop stops[] = {
      {0.0, 610, 270, "pangxie_01.png"},  {0.6, 634, 228, "pangxie_03.png"},  {1.1, 650, 200, "pangxie_04.png"},
      {10.9, 650, 200, "pangxie_04.png"}, {11.1, 642, 197, "pangxie_01.png"}, {12.1, 570, 170, "pangxie_04.png"},
      {26.9, 570, 170, "pangxie_04.png"}, {28.1, 610, 270, "pangxie_04.png"}, {46.9, 610, 270, "pangxie_04.png"},
      {47.1, 614, 263, "pangxie_01.png"}, {48.1, 650, 200, "pangxie_04.png"},
  };
  for (const Stop& stop : stops) {
    SCOPED_TRACE(stop.time);
    advanceTo(static_cast<float>(stop.time));
    EXPECT_NEAR_POINT(crab->getPosition(), stop.x, stop.y, 1.5f);
    EXPECT_EQ(FakeSheets::shownBy(crab), stop.frame);
  }
}

TEST_F(GameSceneAnimalsTest, ALayerForAnotherSceneBringsTheSharedAnimalAlong) {
  ScriptedRandom random;
  random.setFallback(0);
  GameAnimation::ShareGameAnimation()->changeSceneAnimation(5);
  show(1);
  advanceTo(3.3f);
  EXPECT_EQ(FakeSheets::shownBy(animal(0)), "dishu02.png");
  EXPECT_EQ(GameAnimation::ShareGameAnimation()->getSceneNumber(), 1);
}

}  // namespace
