// Every screen that starts a server call, on a system that cannot start one
// more thread: no completion will ever come, so each screen must take its
// failure path at once and leave no spinner holding the screen.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "NodeSearch.h"
#include "ServerScreenFixture.h"
#include "data/GameInfo.h"
#include "engine/Director.h"
#include "engine/LabelTTF.h"
#include "engine/MenuItem.h"
#include "engine/Scene.h"
#include "game/GameSceneSetup.h"
#include "menus/BeginLayer.h"
#include "menus/LoadingLayer.h"
#include "menus/RanklistLayer.h"
#include "menus/SettingLayer.h"
#include "menus/StoreLayer.h"
#include "menus/StoreSliderLayer.h"
#include "net/ServerCall.h"
#include "persist/PlayerState.h"
#include "persist/UserRecord.h"
#include "shell/GameScene.h"
#include "shell/LogoLayer.h"
#include "toolkit/DesignSpace.h"
#include "toolkit/NodeTags.h"
#include "toolkit/TipsLayer.h"
#include "toolkit/WaittingLayer.h"

namespace {

using shelltest::findNode;

/// The text of the first message box under `root`, or "".
std::string messageText(engine::Node* root) {
  // Looks for the box first and then for a label inside it, so a label elsewhere on the screen is
  // not mistaken for the message. Callers can compare the result directly, because a missing box
  // or label gives an empty string.
  auto* box = findNode<TipsLayer>(root);
  auto* text = box == nullptr ? nullptr : findNode<engine::LabelTTF>(box);
  return text == nullptr ? "" : text->getString();
}

// Runs each case through the same cycle: reset the player, refuse new call threads, open or press
// something, let a second of frames pass, then check the screen. The server started in SetUp is
// there so that the refused thread is what makes a call fail, not a missing server.
class CallCannotStartTest : public menustest::ServerScreenTest {
 protected:
  void SetUp() override {
    ServerScreenTest::SetUp();
    loadGameSheets();
    GameState::sharedGameState()->setSaveState(false);
    // A server that would answer, were a call to get that far.
    startServer();
  }
  void TearDown() override {
    // An ASSERT in the test returns before the loop lifts the refusal, so it is lifted here too.
    // Otherwise it would carry over into later tests.
    refuseServerCallThreads(false);
    GameState::sharedGameState()->setSaveState(false);
    ServerScreenTest::TearDown();
  }

  static engine::Scene* runningScene() { return engine::Director::sharedDirector()->getRunningScene(); }

  /// A new running scene holding `screen`.
  engine::Scene* show(engine::Node* screen, int z, int tag) {
    engine::Scene* scene = createDesignScene();
    scene->addChild(screen, z, tag);
    engine::Director::sharedDirector()->replaceScene(scene);
    // A frame of zero length follows the scene change without moving any animation or timer on,
    // and callers can then use runningScene().
    m_runner.frame(0.0f);
    return scene;
  }

  /// The game scene with a level in play and the store open over it.
  StoreLayer* openStore() {
    GameScene* game = GameScene::createWithStage(GameScene::kTutorialDone);
    show(game, 0, engine::kTagInvalid);
    // The game scene comes with its level map. The map is taken away before level 5 starts, so the
    // store opens over a level in play.
    game->removeChildByTag(tags::kLevelMap);
    startLevel(game, 5);
    StoreLayer* store = StoreLayer::create();
    game->addChild(store, zorders::kStore, tags::kStore);
    m_runner.frame();
    return store;
  }

  // ASSERT_NE needs a function returning void, and its failure leaves only press() itself; the
  // loop's ASSERT_NO_FATAL_FAILURE around act() is what stops the test. The extra retain keeps the
  // button alive if its handler removes the screen around it.
  static void press(engine::MenuItem* button) {
    ASSERT_NE(button, nullptr);
    button->retain();
    button->activate();
    button->release();
  }
};

TEST_F(CallCannotStartTest, EachScreenTakesItsFailurePathAndNoSpinnerStays) {
  // `act` brings the screen up and triggers the call while threads are refused. `check` runs much
  // later and looks the screen up again from the running scene, since the failure path may have
  // replaced what `act` showed.
  struct Case {
    const char* name;
    std::function<void()> act;
    /// The failure as the screen shows it, checked after a second of frames.
    std::function<void()> check;
  };
  const Case cases[] = {
      {"the title's first start (game init)",
       [this] {
         // An empty stored account is what makes this a first start; the next case stores guest1
         // to reach the login instead.
         ASSERT_TRUE(UserRecord::setCredentials("", ""));
         show(BeginLayer::create(), zorders::kMainScreen, tags::kTitleScreen);
         findNode<BeginLayer>(runningScene())->onBeginClick(nullptr);
       },
       [] {
         EXPECT_NE(dynamic_cast<LoadingLayer*>(runningScene()->getChildByTag(tags::kLoadingScreen)), nullptr);
         EXPECT_EQ(UserRecord::account(), "");
       }},
      {"the title's next start (login)",
       [this] {
         ASSERT_TRUE(UserRecord::setCredentials("guest1", "secret1"));
         show(BeginLayer::create(), zorders::kMainScreen, tags::kTitleScreen);
         findNode<BeginLayer>(runningScene())->onBeginClick(nullptr);
       },
       [] {
         EXPECT_NE(dynamic_cast<LoadingLayer*>(runningScene()->getChildByTag(tags::kLoadingScreen)), nullptr);
         // The account lives in two places: the player in memory must stay empty after the failed
         // login, while the stored record keeps its name.
         EXPECT_EQ(player()->getAccount(), "") << "signed out for this run";
         EXPECT_EQ(UserRecord::account(), "guest1") << "kept for the next start";
       }},
      {"the store opening (prices, money)", [this] { openStore(); },
       [] { EXPECT_NE(findNode<StoreLayer>(runningScene()), nullptr) << "the store stays usable"; }},
      {"a money purchase in the store",
       [this] {
         StoreLayer* store = openStore();
         press(store->list()->itemButton(StoreSliderLayer::kMoneyButtonTag, 5));
       },
       [] {
         auto* store = findNode<StoreLayer>(runningScene());
         ASSERT_NE(store, nullptr);
         // The purchase flag must drop along with the message, or the list would still count as
         // busy with a purchase that can't finish.
         EXPECT_FALSE(store->list()->isPurchasing());
         EXPECT_EQ(messageText(store), GameInfo::shareGameInfo()->getText(96)) << "the purchase failed";
       }},
      {"the rank list (score upload, then a page)",
       [this] { show(RanklistLayer::create(), zorders::kMainOverlay, tags::kRankList); },
       [] {
         auto* ranks = findNode<RanklistLayer>(runningScene());
         ASSERT_NE(ranks, nullptr);
         EXPECT_EQ(ranks->getChildByTag(RanklistLayer::kSpinnerTag), nullptr);
       }},
      {"the settings (the account panel signing in and reading the bindings)",
       [this] {
         // With the bindings marked as unread the account panel has a reason to ask the server,
         // which is the call this case needs refused.
         player()->setIsReadSnsState(false);
         show(SettingLayer::create(), zorders::kMainOverlay, tags::kSettingsScreen);
       },
       [] { EXPECT_NE(findNode<SettingLayer>(runningScene()), nullptr); }},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    *player() = PlayerState();
    // Set before act(), because several screens start their calls as they open and not at a later
    // press.
    refuseServerCallThreads(true);
    ASSERT_NO_FATAL_FAILURE(each.act());
    // 60 frames of 1/60 s make up the one second that the checks allow for the failure to show.
    for (int frame = 0; frame < 60; ++frame) m_runner.frame(1.0f / 60.0f);
    EXPECT_EQ(runningServerCalls(), 0);
    EXPECT_EQ(findNode<WaittingLayer>(runningScene()), nullptr) << "a spinner waits for a completion that never comes";
    ASSERT_NO_FATAL_FAILURE(each.check());
    refuseServerCallThreads(false);
    // Drops this case's scenes, so that the next case can't find a screen or spinner left over
    // from this one.
    engine::Director::sharedDirector()->purgeScenes();
    m_runner.frames(2);
  }
}

}  // namespace
