// The title screen's automatic sign-in against the real profile store of the
// Java host (a VM inside the test program) and the reference game server on
// a loopback port: a first start that makes a guest, a next start that signs
// in with the stored account, and a start with nothing listening.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "FaultServers.h"
#include "LoopbackServer.h"
#include "ServerScreenFixture.h"
#include "data/GameInfo.h"
#include "engine/Director.h"
#include "engine/MenuItem.h"
#include "engine/Scene.h"
#include "engine/backend/headless/HeadlessRunner.h"
#include "engine/base/MainThreadReleaseQueue.h"
#include "menus/BeginLayer.h"
#include "menus/LoadingLayer.h"
#include "net/KobCurl.h"
#include "net/ServerSettings.h"
#include "persist/PlayerState.h"
#include "persist/UserRecord.h"
#include "rules/GameState.h"
#include "shell/LogoLayer.h"
#include "toolkit/DesignSpace.h"
#include "toolkit/NodeTags.h"
#include "toolkit/TipsDialogLayer.h"

namespace {

class TitleSignInTest : public menustest::ServerScreenTest {
 protected:
  void SetUp() override {
    ServerScreenTest::SetUp();
    ASSERT_TRUE(UserRecord::setCredentials("", ""));
    loadGameSheets();
  }

  /// A main scene with a new title screen in it, running.
  BeginLayer* showTitle() {
    engine::Scene* scene = createDesignScene();
    BeginLayer* title = BeginLayer::create();
    EXPECT_NE(title, nullptr);
    if (title == nullptr) return nullptr;
    scene->addChild(title, zorders::kMainScreen, tags::kTitleScreen);
    engine::Director::sharedDirector()->replaceScene(scene);
    m_runner.frame(0.0f);
    m_scene = scene;
    return title;
  }

  /// Presses start and runs frames until the loading screen shows, at most
  /// `seconds` of wall time; checks the spinner came and went and no toast showed.
  bool startUntilLoading(BeginLayer* title, int seconds = 10) {
    title->onBeginClick(nullptr);
    EXPECT_NE(m_scene->getChildByTag(tags::kWaitingOnTitle), nullptr) << "the spinner holds the screen";
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (m_scene->getChildByTag(tags::kLoadingScreen) == nullptr) {
      if (std::chrono::steady_clock::now() > until) return false;
      m_runner.frame(1.0f / 60.0f);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      EXPECT_FALSE(showsToast(m_scene));
    }
    EXPECT_EQ(m_scene->getChildByTag(tags::kTitleScreen), nullptr);
    EXPECT_EQ(m_scene->getChildByTag(tags::kWaitingOnTitle), nullptr);
    EXPECT_NE(dynamic_cast<LoadingLayer*>(m_scene->getChildByTag(tags::kLoadingScreen)), nullptr);
    return true;
  }

  static bool showsToast(engine::Node* node) {
    for (engine::Node* child : node->getChildren()) {
      if (dynamic_cast<TipsDialogLayer*>(child) != nullptr || showsToast(child)) return true;
    }
    return false;
  }

  engine::Scene* m_scene = nullptr;
};

TEST_F(TitleSignInTest, AFirstStartMakesAGuestAndTheNextSignsInWithIt) {
  startServer();
  ASSERT_TRUE(startUntilLoading(showTitle()));
  const std::string account = UserRecord::account();
  const std::string password = UserRecord::password();
  EXPECT_FALSE(account.empty()) << "the guest account is stored for the next start";
  EXPECT_FALSE(password.empty());
  EXPECT_EQ(player()->getAccount(), account);
  EXPECT_FALSE(player()->getPlayerId().empty());
  const std::string playerId = player()->getPlayerId();

  // The next start: the same account, no new guest.
  *player() = PlayerState();
  ASSERT_TRUE(startUntilLoading(showTitle()));
  EXPECT_EQ(UserRecord::account(), account);
  EXPECT_EQ(player()->getAccount(), account);
  EXPECT_EQ(player()->getPlayerId(), playerId) << "signed in as the stored guest, not a new one";
}

TEST_F(TitleSignInTest, AStoredAccountTheServerRefusesIsForgottenForThisRunAndTheGameGoesOn) {
  startServer();
  ASSERT_TRUE(UserRecord::setCredentials("nobody@example.org", "wrongpass"));
  ASSERT_TRUE(startUntilLoading(showTitle()));
  EXPECT_EQ(player()->getAccount(), "");
  EXPECT_EQ(player()->getPassword(), "");
  EXPECT_EQ(UserRecord::account(), "nobody@example.org") << "the record keeps it for a later try";
}

TEST_F(TitleSignInTest, WithNothingListeningTheLoadingScreenFollowsWithoutAToast) {
  // The transport's time-out does not apply: a refused connection fails at once.
  ASSERT_TRUE(startUntilLoading(showTitle(), 60));
  EXPECT_EQ(player()->getAccount(), "");
  EXPECT_EQ(UserRecord::account(), "") << "nothing stored";
}

TEST_F(TitleSignInTest, EveryMisbehavingServerStillLeadsToTheLoadingScreenWithoutAToast) {
  struct Fault {
    const char* name;
    nettest::LoopbackServer::Responder responder;
  };
  const Fault faults[] = {
      {"never answers", nettest::faults::neverAnswers()},
      {"closes mid-reply", nettest::faults::closesMidReply()},
      {"HTTP 500", nettest::faults::answersHttp500()},
      {"not JSON", nettest::faults::answersNotJson()},
      {"empty object", nettest::faults::answersEmptyObject()},
      {"oversized", nettest::faults::answersOversized()},
      {"trickle", nettest::faults::tricklesOneBytePerSecond()},
  };
  for (const Fault& fault : faults) {
    SCOPED_TRACE(fault.name);
    nettest::LoopbackServer server(fault.responder, true);
    ASSERT_TRUE(kob::ServerSettings::setPort(server.port()));
    *player() = PlayerState();
    // The transport's 10 s time-out ends the calls that never finish.
    ASSERT_TRUE(startUntilLoading(showTitle(), 40));
    EXPECT_EQ(player()->getAccount(), "");
    EXPECT_EQ(UserRecord::account(), "") << "nothing stored from a bad answer";
    engine::Director::sharedDirector()->purgeScenes();
    m_runner.frames(2);
    engine::drainMainThreadReleases();
  }
}

}  // namespace
