/*
 * Calls the social bridge's entry points by hand, as the Java side would, and compares the lines a
 * recording listener hears. Answers wait in the bridge until a frame runs, so the tests report
 * first, run a frame and then look. The bridge is shared, which is why the fixture registers its
 * listener before each test and releases the bridge afterwards. The purchase test needs no
 * listener, as its result lands in the shared GameState.
 */
#include "social/CPlatformsCallback.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "RecordingListener.h"
#include "engine/base/FrameHook.h"
#include "rules/GameState.h"

namespace {

using socialtest::RecordingListener;

class CPlatformsCallbackTest : public ::testing::Test {
 protected:
  void SetUp() override { bridge().setListener(&listener); }
  void TearDown() override {
    // The listener dies with the fixture, so the bridge must let go of it first.
    bridge().removeListener(&listener);
    CPlatformsCallback::releasePlatformsCallback();
  }
  // Fetched at each call; a kept reference would not survive the release in TearDown.
  static CPlatformsCallback& bridge() { return *CPlatformsCallback::sharedPlatformsCallback(); }
  static void frame() { engine::runFrame(1.0f / 60); }

  RecordingListener listener;
};

TEST_F(CPlatformsCallbackTest, AnswersFromAnotherThreadReachTheListenerInTheNextFrameInOrder) {
  std::thread java([] {
    bridge().kobLogin(1);
    bridge().kobGetMe(1, R"({"uid":"42","name":"Ann","face":"http://x/a.png"})");
    bridge().kobGetMeError(1, 1);
    bridge().savePictureSucceed("/tmp/sns1.png");
  });
  // After the join all four answers have been made, so the empty list proves that they wait for
  // the frame.
  java.join();
  EXPECT_TRUE(listener.heard.empty()) << "nothing before the frame";
  frame();
  EXPECT_EQ(listener.heard, (std::vector<std::string>{"login 1", "me 1 42/Ann/http://x/a.png", "meError true",
                                                       "saved /tmp/sns1.png"}));
  EXPECT_EQ(bridge().getMe().name, "Ann");
}

TEST_F(CPlatformsCallbackTest, AnUnusableMeAnswerIsASignInFailureAndKeepsTheLastMe) {
  bridge().kobGetMe(0, R"({"uid":"7","name":"Kept"})");
  const std::string longName(5000, 'a');
  const char* cases[] = {
      nullptr,
      "not json",
      "[1,2]",
      R"({"name":"no uid"})",
      R"({"uid":"8","name":"a|b"})",
      R"({"uid":"8","name":{"x":1}})",
  };
  for (const char* text : cases) bridge().kobGetMe(0, text);
  // Valid but for its length, so only the 5000 letters can be the reason for refusal.
  const std::string oversized = R"({"uid":"8","name":")" + longName + "\"}";
  bridge().kobGetMe(0, oversized.c_str());
  frame();
  // One good answer, six unusable texts and the oversized one make eight lines.
  ASSERT_EQ(listener.heard.size(), 8u);
  EXPECT_EQ(listener.heard[0], "me 0 7/Kept/");
  for (std::size_t i = 1; i < listener.heard.size(); ++i) EXPECT_EQ(listener.heard[i], "loginError 0") << i;
  EXPECT_EQ(bridge().getMe().name, "Kept");
}

TEST_F(CPlatformsCallbackTest, FriendsAreReportedOnceTheLastOfTheTotalHasCome) {
  bridge().prepareFriendCollection(0, "");
  // With resolving off, the collected friends are reported as they came and no server is asked.
  bridge().setNeedResolveFriends(false);
  bridge().kobGetFriends(2, R"({"uid":"a","name":"A"})", 3);
  bridge().kobGetFriends(2, R"({"uid":"b","name":"B"})", 3);
  frame();
  EXPECT_TRUE(listener.heard.empty());
  bridge().kobGetFriends(2, R"({"uid":"c","name":"C"})", 3);
  frame();
  EXPECT_EQ(listener.heard, (std::vector<std::string>{"friends a;b;c;"}));
  bridge().kobGetFriends(2, "garbage", 3);
  frame();
  EXPECT_EQ(listener.heard.back(), "friendsError false");
  bridge().setNeedResolveFriends(true);
}

TEST_F(CPlatformsCallbackTest, AnswersForAScreenThatStoppedListeningAreDropped) {
  bridge().kobLogin(0);
  // The login was accepted while the listener was set; removing it before the frame is enough to
  // drop it.
  bridge().removeListener(&listener);
  frame();
  EXPECT_TRUE(listener.heard.empty());
  RecordingListener other;
  bridge().removeListener(&other);  // not the current one: nothing changes
  bridge().setListener(&listener);
  bridge().removeListener(&other);
  bridge().kobLoginError(3);
  frame();
  EXPECT_EQ(listener.heard, (std::vector<std::string>{"loginError 3"}));
}

TEST(PurchaseResponseTest, OnlyAPaidAnswerRaisesThePurchaseFlag) {
  GameState* game = GameState::sharedGameState();
  game->setPurchaseState(false);
  // The refused results run before 0, because a flag already raised would hide a wrong one.
  for (int result : {1, -1, 2, 99}) CPlatformsCallback::handlePurchaseResponse(result);
  EXPECT_FALSE(game->getPurchaseState());
  CPlatformsCallback::handlePurchaseResponse(0);
  EXPECT_TRUE(game->getPurchaseState());
  game->setPurchaseState(false);
}

}  // namespace
