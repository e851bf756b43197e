// The MultiPlatform facade against the Java host's simulated platform.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RecordingRequester.h"
#include "SimulatedHost.h"
#include "SocialHostFixture.h"
#include "social/CPlatfromsJNI.h"
#include "social/FriendFilterAddress.h"
#include "social/MultiPlatform.h"

namespace socialtest {
namespace {

using Requester = socialtest::RecordingRequester;

// Two requesters are kept because the facade can owe one platform's answer to several callers at
// once. The facade itself is shared between tests, so TearDown has to undo what a test left in it.
class MultiPlatformHostTest : public SocialHostTest {
 protected:
  void SetUp() override {
    SocialHostTest::SetUp();
    first = new Requester();
    second = new Requester();
  }
  void TearDown() override {
    // Platform ids run from 0 to 6. A sign-in left on any of them would let the next test's
    // requests skip the sign-in they mean to exercise.
    for (int platform = 0; platform < 7; ++platform) platforms().logout(platform);
    platforms().setTimeoutSeconds(MultiPlatform::kDefaultTimeoutSeconds);
    // The frames run while the test still holds its references, so a reply that is still queued
    // finds live requesters. Releasing first would leave that to the references the facade holds.
    m_runner.frames(2);
    first->release();
    second->release();
    SocialHostTest::TearDown();
  }
  static MultiPlatform& platforms() { return *MultiPlatform::sharedMultiPlatform(); }
  static PlatformSelector told() { return engine::memberCallback<&Requester::told>(); }
  // One reply each is enough, and old ones count too: a test that waits a second time has to clear
  // `replies` first.
  bool bothTold() {
    return framesUntil([this] { return !first->replies.empty() && !second->replies.empty(); });
  }

  Requester* first = nullptr;
  Requester* second = nullptr;
};

TEST_F(MultiPlatformHostTest, RequestersOfOneSignInShareItsAnswer) {
  platforms().login(1, first, told());
  // The second login comes while the first is still open. Comparing whole vectors also proves that
  // neither requester was told twice.
  platforms().login(1, second, told());
  ASSERT_TRUE(bothTold());
  EXPECT_EQ(first->replies, std::vector<std::string>{"ok me weibo-10001"});
  EXPECT_EQ(second->replies, first->replies);
}

TEST_F(MultiPlatformHostTest, ASignInWithoutAnswerTimesOut) {
  // With a host that stays silent, the facade's own timeout is the one thing that can end these
  // requests.
  ASSERT_TRUE(SimulatedHost::setBehaviour("login=never"));
  platforms().setTimeoutSeconds(0.5f);
  platforms().login(2, first, told());
  platforms().login(2, second, told());
  m_runner.frames(20);  // a third of the time
  EXPECT_TRUE(first->replies.empty());
  ASSERT_TRUE(bothTold());
  EXPECT_EQ(first->replies, std::vector<std::string>{"timedOut"});
  EXPECT_EQ(second->replies, std::vector<std::string>{"timedOut"});
}

TEST_F(MultiPlatformHostTest, AMessageWaitsForTheSignInAndFriendsArePagedAfterIt) {
  // Asking for friends does not start a sign-in, it fails without one. Publishing does sign in
  // first, and what it leaves behind makes the same friends request succeed at the end.
  platforms().friends(0, 0, second, told());
  ASSERT_TRUE(framesUntil([this] { return !second->replies.empty(); }));
  EXPECT_EQ(second->replies, std::vector<std::string>{"failed"}) << "not signed in";
  // Without this the later wait would end at once on the old "failed".
  second->replies.clear();

  platforms().publish(0, PublistMsgStruct{false, "Lantern Valley", "hello", "http://store", ""}, first, told());
  ASSERT_TRUE(framesUntil([this] { return !first->replies.empty(); }));
  EXPECT_EQ(first->replies, std::vector<std::string>{"ok"});
  // The text reads as five fields joined by newlines. The first and the last are empty here, which
  // gives the newline at either end.
  EXPECT_EQ(SimulatedHost::lastPublished(), "\nLantern Valley\nhello\nhttp://store\n");
  PlatformUser me;
  EXPECT_TRUE(platforms().user(0, me));
  EXPECT_EQ(me.id, "fb-10001");

  platforms().friends(0, 0, second, told());
  ASSERT_TRUE(framesUntil([this] { return !second->replies.empty(); }));
  EXPECT_EQ(second->replies, std::vector<std::string>{"ok fb-20001 fb-20002 fb-20003 fb-20004"});
}

TEST_F(MultiPlatformHostTest, ItsWholeFriendListLeavesTheNextCollectionResolvedThroughTheServer) {
  startServer();
  GameState* game = GameState::sharedGameState();
  // Two of the platform's four friends get an account on the game server, so a list resolved
  // through the server differs from the whole one.
  for (const char* uid : {"fb-20002", "fb-20004"}) {
    ASSERT_EQ(waitFor([&](engine::Ref* t, GameState::ServerCallback cb) {
                return game->doDomainLogin(uid, "fb", "Fay", "http://pics.example/fay.png", t, cb);
              }),
              0)
        << uid;
  }
  const std::string whole = "friends fb-20001;fb-20002;fb-20003;fb-20004;";
  const struct {
    const char* name;
    bool screenTakesTheBridge;  ///< the answer goes to a screen: the facade's request times out
    const char* reply;
  } cases[] = {
      {"answered", false, "ok fb-20001 fb-20002 fb-20003 fb-20004"},
      {"timed out", true, "timedOut"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    signInTo(0);
    // Starting from true makes both later checks mean something: false right after the request is
    // the facade's doing, and true after the reply shows that it was put back.
    bridge().setNeedResolveFriends(true);
    // The time has to outlast the wait for the screen's answer below, because the switch is
    // checked there while the request is still open.
    platforms().setTimeoutSeconds(10.0f);
    first->replies.clear();
    platforms().friends(0, 0, first, told());
    EXPECT_FALSE(bridge().needResolveFriends()) << "the facade pages the whole list";
    if (c.screenTakesTheBridge) {
      // The bridge answers whoever listens when the answer arrives. Taking its place after the
      // request has started leaves the facade without one, so its request can end by timeout
      // alone.
      bridge().setListener(&listener);
      ASSERT_TRUE(heard(1));
      EXPECT_EQ(listener.heard, std::vector<std::string>{whole});
      EXPECT_FALSE(bridge().needResolveFriends()) << "still waiting for its answer";
    }
    ASSERT_TRUE(framesUntil([this] { return !first->replies.empty(); }));
    EXPECT_EQ(first->replies, std::vector<std::string>{c.reply});
    // The switch has to come back on both ways out, by answer and by timeout.
    EXPECT_TRUE(bridge().needResolveFriends());

    listener.heard.clear();
    // This goes past the facade to show the effect of the switch: of the four ids, 20002 and 20004
    // remain. Had it stayed off, the whole list would arrive here.
    ASSERT_TRUE(CPlatfromsJNI::getPlatformsFriends(0, 1, FriendFilterAddress::ofGameServer(), &listener));
    ASSERT_TRUE(heard(1));
    EXPECT_EQ(listener.heard, std::vector<std::string>{"friends fb-20002;fb-20004;"}) << "the game friends only";
    platforms().logout(0);
  }
}

}  // namespace
}  // namespace socialtest
