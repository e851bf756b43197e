// The quit question's confirm signs out of the platform the profile holds,
// through the Java host's simulated platform.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SocialHostFixture.h"
#include "engine/Director.h"
#include "engine/MenuItem.h"
#include "engine/Scene.h"
#include "menus/ExitLayer.h"
#include "persist/PlayerState.h"
#include "social/CPlatfromsJNI.h"

namespace socialtest {
namespace {

TEST_F(SocialHostTest, ConfirmingTheQuitQuestionSignsOutOfTheProfilesPlatformAndNoOther) {
  constexpr int kKaixin = 5;
  constexpr int kWeibo = 1;
  signInTo(kKaixin);
  signInTo(kWeibo);
  player()->setPlatform(kKaixin);

  engine::Director* director = engine::Director::sharedDirector();
  engine::Scene* scene = engine::Scene::create();
  ASSERT_NE(scene, nullptr);
  director->runWithScene(scene);
  ExitLayer* dialog = ExitLayer::create();
  ASSERT_NE(dialog, nullptr);
  scene->addChild(dialog);
  ASSERT_NE(dialog->menuButton(0), nullptr);
  dialog->menuButton(0)->activate();
  // The director only takes the request: the runner's loop is what leaves,
  // and a headless test runs no loop. The test program goes on without it.
  EXPECT_TRUE(director->isEndRequested());
  director->purgeScenes();
  ASSERT_FALSE(director->isEndRequested());

  const struct {
    int platform;
    const char* answer;
  } cases[] = {
      {kKaixin, "meError false"},  // signed out
      {kWeibo, "me 1 weibo-10001/Lin Chen/sim://weibo/weibo-10001.png"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.platform);
    EXPECT_EQ(answersTo([&] { return CPlatfromsJNI::getMyInfo(c.platform, &listener); }, 1),
              std::vector<std::string>{c.answer});
  }
}

}  // namespace
}  // namespace socialtest
