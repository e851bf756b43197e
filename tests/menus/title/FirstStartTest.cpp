// A player's first start as the application runs it, from the logo through
// the title's automatic sign-in, the loading screen and the main menu to the
// intro comic, against the real profile store of the Java host and whatever
// answers on the server's port: the reference server (then a second start
// that signs in with the stored guest), nothing, or a misbehaving server.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "FaultServers.h"
#include "LoopbackServer.h"
#include "NodeSearch.h"
#include "ServerScreenFixture.h"
#include "data/GameInfo.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/base/MainThreadReleaseQueue.h"
#include "menus/BeginLayer.h"
#include "menus/ComicLayer.h"
#include "menus/LoadingLayer.h"
#include "menus/MenuLayer.h"
#include "net/ServerCall.h"
#include "net/ServerSettings.h"
#include "persist/PlayerState.h"
#include "persist/UserRecord.h"
#include "shell/AppDelegate.h"
#include "toolkit/NodeTags.h"
#include "toolkit/TipsDialogLayer.h"

namespace {

/// What listens on the server's port during a start.
enum class Answerer { ReferenceServer, StoppedServer, FaultServer };

struct StartCase {
  const char* name;
  Answerer answerer;
  nettest::LoopbackServer::Responder fault;
};

using shelltest::findNode;

class FirstStartTest : public menustest::ServerScreenTest {
 protected:
  void SetUp() override {
    ServerScreenTest::SetUp();
    ASSERT_TRUE(UserRecord::setCredentials("", ""));
  }

  static engine::Scene* runningScene() { return engine::Director::sharedDirector()->getRunningScene(); }
  static engine::Point layoutPoint(const char* section, int index) {
    return GameInfo::shareGameInfo()->getLayout("ui_02.ini", section)[index].pos;
  }
  void tapDesign(const engine::Point& design) {
    const engine::Size window = engine::Director::sharedDirector()->getWinSize();
    m_runner.tap(engine::Point(design.x * window.width / 800.0f, design.y * window.height / 480.0f));
  }

  /// Launches the application and plays it from the logo to the comic; the
  /// sign-in may take `signInSeconds` of wall time. No toast may show.
  void playToTheComic(int signInSeconds) {
    AppDelegate app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    m_runner.frame(0.0f);
    m_runner.advance(4.05f);
    engine::Scene* main = runningScene();
    ASSERT_NE(findNode<BeginLayer>(main), nullptr) << "the title follows the logo";

    tapDesign(layoutPoint("21", 1));  // the title's start
    ASSERT_NE(main->getChildByTag(tags::kWaitingOnTitle), nullptr) << "the spinner holds the screen";
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(signInSeconds);
    while (main->getChildByTag(tags::kLoadingScreen) == nullptr) {
      ASSERT_LT(std::chrono::steady_clock::now(), until) << "the sign-in never ended";
      m_runner.frame(1.0f / 60.0f);
      ASSERT_EQ(findNode<TipsDialogLayer>(main), nullptr) << "the automatic sign-in shows no toast";
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(main->getChildByTag(tags::kWaitingOnTitle), nullptr);
    EXPECT_NE(dynamic_cast<LoadingLayer*>(main->getChildByTag(tags::kLoadingScreen)), nullptr);
    m_runner.advance(2.2f);
    ASSERT_NE(findNode<MenuLayer>(main), nullptr) << "the loading screen leads to the menu";
    EXPECT_EQ(findNode<TipsDialogLayer>(main), nullptr);

    tapDesign(layoutPoint("30", 0));  // the menu's start
    m_runner.frame();
    ASSERT_NE(runningScene(), main);
    EXPECT_NE(findNode<ComicLayer>(runningScene()), nullptr) << "a first game opens with the comic";
  }

  /// Ends the running scenes and calls, as the end of the program would.
  void closeGame() {
    engine::Director::sharedDirector()->purgeScenes();
    m_runner.frames(2);
    EXPECT_TRUE(waitForServerCalls(30.0));
    engine::drainMainThreadReleases();
  }

  /// A start as after a restart: the profile read afresh holds nothing
  /// of the last run but what the store kept.
  void restart() {
    closeGame();
    *player() = PlayerState();
    clearLog();
  }
};

TEST_F(FirstStartTest, EveryStartReachesTheComicAndOnlyTheReferenceServerSignsTheGuestIn) {
  const StartCase cases[] = {
      {"the reference server", Answerer::ReferenceServer, nullptr},
      {"the server stopped", Answerer::StoppedServer, nullptr},
      {"never answers", Answerer::FaultServer, nettest::faults::neverAnswers()},
      {"closes mid-reply", Answerer::FaultServer, nettest::faults::closesMidReply()},
      {"HTTP 500", Answerer::FaultServer, nettest::faults::answersHttp500()},
      {"not JSON", Answerer::FaultServer, nettest::faults::answersNotJson()},
      {"empty object", Answerer::FaultServer, nettest::faults::answersEmptyObject()},
      {"oversized", Answerer::FaultServer, nettest::faults::answersOversized()},
      {"trickle", Answerer::FaultServer, nettest::faults::tricklesOneBytePerSecond()},
  };
  for (const StartCase& start : cases) {
    SCOPED_TRACE(start.name);
    ASSERT_TRUE(UserRecord::setCredentials("", ""));
    restart();
    std::unique_ptr<nettest::LoopbackServer> fault;
    if (start.answerer == Answerer::FaultServer) {
      fault = std::make_unique<nettest::LoopbackServer>(start.fault, true);
      ASSERT_TRUE(kob::ServerSettings::setPort(fault->port()));
    } else {
      startServer();
      // A stopped server's port refuses the connection.
      if (start.answerer == Answerer::StoppedServer) m_server.reset();
    }

    // The transport gives up on a call that never ends after 10 s.
    ASSERT_NO_FATAL_FAILURE(playToTheComic(40));
    if (start.answerer != Answerer::ReferenceServer) {
      EXPECT_EQ(player()->getPlayerId(), "") << "the game goes on signed out";
      EXPECT_EQ(UserRecord::account(), "") << "nothing stored from a start that failed";
      EXPECT_FALSE(logContains("game_init ok"));
      closeGame();
      continue;
    }

    const std::string account = UserRecord::account();
    ASSERT_FALSE(account.empty()) << "the guest's account is stored";
    EXPECT_EQ(account, player()->getAccount());
    EXPECT_FALSE(player()->getToken().empty());
    const std::string password = UserRecord::password();
    ASSERT_FALSE(password.empty());
    EXPECT_EQ(preferenceFileText().find(password), std::string::npos) << "the password is kept protected";
    EXPECT_NE(preferenceFileText().find(account), std::string::npos);
    EXPECT_TRUE(logContains("game_init ok"));
    const std::string playerId = player()->getPlayerId();

    restart();
    ASSERT_NO_FATAL_FAILURE(playToTheComic(20));
    EXPECT_FALSE(logContains("game_init")) << "the next start signs in with the stored guest";
    EXPECT_TRUE(logContains("login ok"));
    EXPECT_TRUE(logContains("get_user_info ok"));
    EXPECT_EQ(player()->getPlayerId(), playerId);
    EXPECT_EQ(UserRecord::account(), account);
    closeGame();
    m_server.reset();
  }
}

}  // namespace
