// Going to the background and coming back, and the drawing surface made anew
// while the game runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShellFixture.h"
#include "engine/AudioEngine.h"
#include "engine/NotificationCenter.h"
#include "engine/TextureCache.h"
#include "engine/base/Create.h"
#include "rules/GameState.h"
#include "shell/AppDelegate.h"
#include "shell/GameScene.h"
#include "shell/LogoLayer.h"
#include "shell/NativeInit.h"

namespace {

using shelltest::ShellTest;

/// The delegate with its saves written down instead of stored.
class RecordingAppDelegate : public AppDelegate {
 public:
  // Kept in call order, so comparing the whole list checks the order too: achievements first, then
  // the level.
  std::vector<std::string> saves;

 protected:
  void saveAchievements() override { saves.push_back("achievements"); }
  void saveLevel() override { saves.push_back("level"); }
};

// The music is on for each of these tests, because pausing and resuming can only be seen on music
// that plays.
class LifecycleTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    setMusic(true);
  }
  // The music setting belongs to the shared GameState and outlives the test, so it is put back to
  // off for the next one.
  void TearDown() override {
    setMusic(false);
    ShellTest::TearDown();
  }
};

TEST_F(LifecycleTest, BackgroundSavesOnlyWhileALevelIsPlayed) {
  const struct {
    const char* when;
    bool levelInPlay;
    std::vector<std::string> saved;
  } cases[] = {
      {"the level map shows", false, {}},
      {"a level is played", true, {"achievements", "level"}},
  };
  // Each case launches a delegate of its own with an empty list, and purgeScenes at the end takes
  // down its logo scene before the next launch.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.when);
    RecordingAppDelegate app;
    app.applicationDidFinishLaunching();
    runner().frame(0.0f);
    GameState::sharedGameState()->setSaveState(c.levelInPlay);
    app.applicationDidEnterBackground();
    EXPECT_EQ(app.saves, c.saved);
    EXPECT_FALSE(engine::Director::sharedDirector()->isAnimating());
    EXPECT_TRUE(runner().backend().isMusicPaused());
    app.applicationWillEnterForeground();
    EXPECT_TRUE(engine::Director::sharedDirector()->isAnimating());
    EXPECT_FALSE(runner().backend().isMusicPaused());
    engine::Director::sharedDirector()->purgeScenes();
  }
}

TEST_F(LifecycleTest, NothingMovesWhileInTheBackground) {
  AppDelegate app;
  app.applicationDidFinishLaunching();
  runner().frame(0.0f);
  engine::Scene* logo = runningScene();
  app.applicationDidEnterBackground();
  // Ten seconds is well past the film's four, so a loop that still ran would have changed the
  // scene.
  runner().advance(10.0f);
  EXPECT_EQ(runningScene(), logo) << "the logo film waits while the loop is stopped";
  app.applicationWillEnterForeground();
  // Only a zero-length frame ran before the pause, so the film still needs its whole four seconds;
  // 4.1 goes just past them.
  runner().advance(4.1f);
  EXPECT_NE(runningScene(), logo);
}

/// Counts the posts of the notification the new drawing context sends.
class ForegroundListener : public engine::Ref {
 public:
  ForegroundListener() {
    engine::NotificationCenter::sharedNotificationCenter()->addObserver(
        this, engine::memberCallback<&ForegroundListener::onForeground>(), kComeToForegroundEvent);
  }
  // The listener lives on the test's stack, so it leaves the centre before its memory goes; a
  // later post would otherwise call a dead object.
  ~ForegroundListener() override { engine::NotificationCenter::sharedNotificationCenter()->removeAllObservers(this); }
  void onForeground(engine::Ref* /*object*/) { ++posts; }
  int posts = 0;
};

TEST_F(LifecycleTest, ASecondSurfaceKeepsTheGameAndReloadsItsPictures) {
  nativeInit(1280, 720);
  EXPECT_EQ(engine::Director::sharedDirector()->getWinSize(), engine::Size(1280, 720));
  ASSERT_NE(engine::Application::sharedApplication(), nullptr);
  runner().frame(0.0f);
  engine::Scene* logo = runningScene();
  ASSERT_NE(shelltest::findNode<LogoLayer>(logo), nullptr);
  // The design is 800 by 480, stretched to fill the window on each axis: 1280 / 800 = 1.6 and 720
  // / 480 = 1.5.
  EXPECT_FLOAT_EQ(logo->getScaleX(), 1.6f);
  EXPECT_FLOAT_EQ(logo->getScaleY(), 1.5f);
  runner().advance(1.0f);

  ForegroundListener listener;
  // Counted before the second surface: the reload must neither lose an entry of the cache nor add
  // one.
  const std::size_t pictures = engine::TextureCache::sharedTextureCache()->count();
  nativeInit(1280, 720);
  runner().frame();
  EXPECT_EQ(runningScene(), logo) << "the running scene stays";
  EXPECT_EQ(listener.posts, 1);
  EXPECT_EQ(engine::TextureCache::sharedTextureCache()->count(), pictures);
  // With the 1.0 s played before the second surface this makes a little over 4.1 s. A film started
  // afresh would stand at about 3.1 s and still be showing.
  runner().advance(3.1f);
  EXPECT_NE(runningScene(), logo) << "and the film goes on to its end";
  nativeShutdown();
  EXPECT_EQ(engine::Application::sharedApplication(), nullptr);
}

}  // namespace
