/*
 * Tests snow, rain and petals in scenes 2, 3 and 4: where particles start, how they fall, and how
 * the weather fades and returns. The random draws are scripted before the scene is shown, in the
 * order they are taken: the animal's, then n, then four per particle. Simulated time then moves on
 * by frames, and the weather is looked up by tag afresh, since its layer is removed and made anew
 * within a test.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "AnimationFixture.h"
#include "game/GameAnimation.h"
#include "rules/ScriptedRandom.h"

namespace {

using engine::Point;

constexpr int kSakura = GameSceneAnimationLayer::kSakuraTag;
constexpr int kRain = GameSceneAnimationLayer::kRainTag;
constexpr int kSnow = GameSceneAnimationLayer::kSnowTag;

class GameSceneWeatherTest : public SceneLayerTest {
 protected:
  /// Draws the scene's animal makes before its weather starts.
  static std::vector<long> animalDraws(int scene) { return scene == 2 ? std::vector<long>{} : std::vector<long>{0}; }

  engine::Sprite* particle(int tag, std::size_t index) const {
    return dynamic_cast<engine::Sprite*>(weather(tag)->getChildren().at(index));
  }

  /// Runs frames until the weather of `tag` shows; the time it appeared.
  double startOfWeather(int tag) {
    while (!weather(tag) && m_time < 1.0) advanceTo(static_cast<float>(m_time + kFrame));
    // The loop above gives up at 1 s, so weather that never comes fails here instead of hanging
    // the test.
    EXPECT_NE(weather(tag), nullptr);
    return m_time;
  }

  /// One fall of a particle as seen frame by frame.
  struct Fall {
    double leaves = -1;   ///< when it first moves off its start
    double returns = -1;  ///< when it is back on its start
    Point lowest;
  };
  // Steps one frame at a time until the node is back or `until` is reached. Call it while the node
  // rests on its start, as that position is the reference. Positions are compared exactly, so the
  // reset must land on the very same point; a node that never moves keeps both times at -1.
  Fall traceFall(const engine::Node* node, double until) {
    const Point start = node->getPosition();
    Fall fall;
    fall.lowest = start;
    while (m_time < until && fall.returns < 0) {
      advanceTo(static_cast<float>(m_time + kFrame));
      const Point now = node->getPosition();
      if (now.y < fall.lowest.y) fall.lowest = now;
      if (fall.leaves < 0 && now != start) fall.leaves = m_time;
      if (fall.leaves >= 0 && now == start) fall.returns = m_time;
    }
    return fall;
  }
};

TEST_F(GameSceneWeatherTest, ParticlesLineUpAlongTheTopEdge) {
  struct Case {
    int scene;
    int tag;
    // Added to a base count: 50 + 0 flakes, 100 + 9 raindrops, 30 + 15 petals.
    long extra;  ///< the draw of n
    std::size_t count;
    int spacing;
  };
  // 800 / count is a division of whole numbers.
  const Case cases[] = {
      {2, kSnow, 0, 50, 16},
      {3, kRain, 9, 109, 7},
      {4, kSakura, 15, 45, 17},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    ScriptedRandom random;
    // The animal draws first; without its value in front, it would take the one meant for n.
    for (long draw : animalDraws(c.scene)) random.push(draw);
    random.push(c.extra);
    random.setFallback(0);
    show(c.scene);
    advanceTo(0.1f);
    ASSERT_NE(weather(c.tag), nullptr);
    EXPECT_EQ(weatherLayerCount(), 1);
    EXPECT_EQ(weather(c.tag)->getZOrder(), 20);
    ASSERT_EQ(weather(c.tag)->getChildrenCount(), c.count);
    for (std::size_t i = 0; i < c.count; ++i) {
      const engine::Node* drop = weather(c.tag)->getChildren()[i];
      // The first particle hangs one spacing in, not at 0. The rounded-down spacing can leave a
      // gap at the right: 800 / 109 = 7 puts the last raindrop at 763.
      EXPECT_EQ(drop->getPosition(), Point(static_cast<float>((i + 1) * c.spacing), 520)) << i;
      EXPECT_EQ(drop->getZOrder(), 10);
    }
    const engine::Node* last = weather(c.tag)->getChildren().back();
    EXPECT_EQ(last->getPositionX(), static_cast<float>(c.count * c.spacing));
  }
}

TEST_F(GameSceneWeatherTest, EachParticleFallsAtItsOwnPaceForever) {
  struct Case {
    int scene;
    int tag;
    std::vector<long> draws;  ///< scale, wait, fall, drift of the first particle
    float scale;
    double wait;
    double fall;
    float drift;
    unsigned int actions;  ///< petals also spin
  };
  const Case cases[] = {
      {2, kSnow, {29, 4, 299, 49}, 99.0f / 150, 9, 4.99, 129, 1},
      {3, kRain, {29, 199, 99, 49}, 0.49f, 3.49, 1.99, 129, 1},
      {4, kSakura, {10, 2, 150, 20}, 0.8f, 7, 3.5, 100, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    ScriptedRandom random;
    for (long draw : animalDraws(c.scene)) random.push(draw);
    random.push(0);  // n
    for (long draw : c.draws) random.push(draw);
    random.setFallback(0);
    show(c.scene);
    const double started = startOfWeather(c.tag);
    engine::Sprite* first = particle(c.tag, 0);
    const std::size_t count = weather(c.tag)->getChildrenCount();
    const Point start = first->getPosition();
    EXPECT_NEAR(first->getScale(), c.scale, 1e-5f);
    // Two falls: the same wait before each, straight down and to the left
    // by the drift, then at once back to the start.
    double previousReturn = started;
    for (int round = 0; round < 2; ++round) {
      SCOPED_TRACE(round);
      // In the snow row the flake leaves 9 s after the start, is back at 13.99 s and leaves again
      // at 22.99 s. The limit of 60 s only matters if it never returns.
      const Fall fall = traceFall(first, 60.0);
      EXPECT_NEAR(fall.leaves, previousReturn + c.wait, 0.05);
      EXPECT_NEAR(fall.returns - fall.leaves, c.fall, 0.05);
      EXPECT_NEAR(fall.lowest.y, start.y - 560, 10.0f);
      // On a straight path the sideways share equals the share of the 560 units fallen: with a
      // drift of 100, a drop of 280 means 50 to the left.
      EXPECT_NEAR(start.x - fall.lowest.x, c.drift * (start.y - fall.lowest.y) / 560, 0.5f);
      previousReturn = fall.returns;
    }
    // Nothing made while falling.
    EXPECT_EQ(particle(c.tag, 0), first);
    EXPECT_EQ(weather(c.tag)->getChildrenCount(), count);
    EXPECT_EQ(first->numberOfRunningActions(), c.actions);
  }
}

TEST_F(GameSceneWeatherTest, PetalsSpinTiltedThroughTheirFrames) {
  ScriptedRandom random;
  random.setFallback(0);
  show(4);
  advanceTo(0.05f);
  engine::Sprite* petal = particle(kSakura, 3);
  EXPECT_EQ(petal->getRotation(), 60.0f);
  std::vector<std::string> shown;
  // Six frames of 0.2 s make a round of 1.2 s. The times lie inside a frame, away from its edges:
  // 1.35 is 0.15 s into the second round.
  for (double time : {0.15, 0.35, 1.15, 1.35, 2.55}) {
    advanceTo(static_cast<float>(time));
    shown.push_back(FakeSheets::shownBy(petal));
  }
  EXPECT_EQ(shown,
            (std::vector<std::string>{"petal_01.png", "petal_02.png", "petal_06.png", "petal_01.png", "petal_01.png"}));
}

TEST_F(GameSceneWeatherTest, WeatherShowsAMinuteFadesAndComesBackWithANewCount) {
  ScriptedRandom random;
  // Each flake takes four draws, so the first snow uses 1 + 200 zeros and the 7 is draw 202,
  // giving 50 + 7 = 57 flakes. Scene 2's animal draws nothing, so it doesn't shift the count.
  random.push(0);                                   // n of the first snow: 50 flakes
  for (int i = 0; i < 50 * 4; ++i) random.push(0);  // their draws
  random.push(7);                                   // n of the next snow
  random.setFallback(0);
  show(2);
  advanceTo(59.9f);
  ASSERT_NE(weather(kSnow), nullptr);
  EXPECT_EQ(weather(kSnow)->getChildrenCount(), 50u);
  EXPECT_EQ(weather(kSnow)->getOpacity(), 255);

  // Half way through the fade: the flakes fade with their layer.
  advanceTo(61.5f);
  ASSERT_NE(weather(kSnow), nullptr);
  EXPECT_NEAR(weather(kSnow)->getOpacity(), 127, 15);
  EXPECT_NEAR(particle(kSnow, 0)->getDisplayedOpacity(), 127, 15);

  // The fade runs from 60 to 63 s, then the layer is gone. The next weather starts at 90 s, so a
  // cycle lasts 90 s.
  advanceTo(63.3f);
  EXPECT_EQ(weather(kSnow), nullptr);
  advanceTo(89.9f);
  EXPECT_EQ(weather(kSnow), nullptr);
  advanceTo(90.3f);
  ASSERT_NE(weather(kSnow), nullptr);
  EXPECT_EQ(weather(kSnow)->getChildrenCount(), 57u);
  EXPECT_EQ(weather(kSnow)->getOpacity(), 255);

  // And round again.
  advanceTo(153.5f);
  EXPECT_EQ(weather(kSnow), nullptr);
  advanceTo(180.5f);
  EXPECT_NE(weather(kSnow), nullptr);
  EXPECT_EQ(weatherLayerCount(), 1);
}

TEST_F(GameSceneWeatherTest, WeatherTakenAwayEndsTheCycle) {
  // Choosing a level removes the weather of the previous HUD.
  ScriptedRandom random;
  random.setFallback(0);
  show(3);
  advanceTo(30.0f, 0.1f);
  ASSERT_NE(weather(kRain), nullptr);
  // At 30 s the rain is still within its minute. The 270 s that follow span three cycles, enough
  // for a surviving timer to bring it back.
  m_gameScene->removeChildByTag(kRain);
  advanceTo(300.0f, 0.25f);
  EXPECT_EQ(weatherLayerCount(), 0);
  EXPECT_FALSE(m_layer->isScheduled(engine::memberCallback<&GameSceneAnimationLayer::sceneRain>()));
  EXPECT_FALSE(m_layer->isScheduled(engine::memberCallback<&GameSceneAnimationLayer::stopRain>()));
}

TEST_F(GameSceneWeatherTest, WithoutAGameSceneAboveThereIsNoWeather) {
  ScriptedRandom random;
  random.setFallback(0);
  // A plain Scene instead of a GameScene. The 100 s run outlasts one 90 s cycle, so weather would
  // show as a second child.
  engine::Scene* root = engine::Scene::create();
  GameSceneAnimationLayer* layer = GameSceneAnimationLayer::createWithScene(2);
  root->addChild(layer);
  engine::Director::sharedDirector()->runWithScene(root);
  m_runner.advance(100.0f, 0.25f);
  EXPECT_EQ(root->getChildrenCount(), 1u);
  EXPECT_EQ(layer->getChildrenCount(), 0u);
}

}  // namespace
