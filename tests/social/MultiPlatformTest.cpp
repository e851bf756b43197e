// The facade without a Java side: every start fails, so the answers a test
// needs are handed to it as the platform bridge would.
#include "RecordingRequester.h"
#include "social/MultiPlatform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/FrameHook.h"
#include "social/CPlatformsCallback.h"

namespace {

using Requester = socialtest::RecordingRequester;

// The facade is itself a listener for platform answers, so the tests call its `kob...` methods
// directly to fill in a user or a friend list. Requests made afterwards are answered from what it
// keeps.
class MultiPlatformTest : public ::testing::Test {
 protected:
  void SetUp() override {
    requester = new Requester();
    platforms().setTimeoutSeconds(MultiPlatform::kDefaultTimeoutSeconds);
  }
  void TearDown() override {
    for (int platform = 0; platform < 7; ++platform) platforms().logout(platform);
    // Replies are delivered from a frame, so one runs before the requester is released.
    frame();
    requester->release();
    CPlatformsCallback::releasePlatformsCallback();
  }
  static MultiPlatform& platforms() { return *MultiPlatform::sharedMultiPlatform(); }
  static void frame(float dt = 1.0f / 60) { engine::runFrame(dt); }
  static PlatformSelector told() { return engine::memberCallback<&Requester::told>(); }

  Requester* requester = nullptr;
};

TEST_F(MultiPlatformTest, AStartThatFailsIsReportedInTheNextFrameToEveryRequester) {
  platforms().login(1, requester, told());
  platforms().friends(1, 0, requester, told());
  platforms().publish(1, PublistMsgStruct{false, "t", "m", "l", ""}, requester, told());
  // Replying inside the call would run the requester's code before its own request had returned.
  EXPECT_TRUE(requester->replies.empty()) << "only from the frame";
  frame();
  EXPECT_EQ(requester->replies, (std::vector<std::string>{"failed", "failed", "failed"}));
  // The one reference left is the test's own from `new`. Three requests by the same object must
  // give back three references, whatever their outcome.
  EXPECT_EQ(requester->getReferenceCount(), 1u) << "every requester released";
}

TEST_F(MultiPlatformTest, ASignedInUserIsKeptUntilLogout) {
  // With the user already known, the login below needs no start and succeeds even though no
  // platform can be reached.
  platforms().kobGetMe(4, Person{"Min", "me2day-1", "sim://me2day/1.png"});
  platforms().login(4, requester, told());
  frame();
  EXPECT_EQ(requester->replies, (std::vector<std::string>{"ok me me2day-1"}));
  PlatformUser user;
  ASSERT_TRUE(platforms().user(4, user));
  EXPECT_EQ(user.name, "Min");
  platforms().logout(4);
  EXPECT_FALSE(platforms().user(4, user));
}

TEST_F(MultiPlatformTest, FriendsComeInPagesFromTheKeptList) {
  PersonList friends;
  for (int i = 0; i < 23; ++i) friends.push_back(Person{"F", "f" + std::to_string(i), ""});
  platforms().kobGetTotalFriends(2, friends);
  // The 23 friends make pages of ten: pages 0 and 1 are full and announce more, page 2 holds the
  // last three. Page 3 lies past the end and is an empty success, while a negative page is a
  // failure.
  const struct {
    int page;
    std::string reply;
  } cases[] = {
      {0, "ok f0 f1 f2 f3 f4 f5 f6 f7 f8 f9 +"},
      {1, "ok f10 f11 f12 f13 f14 f15 f16 f17 f18 f19 +"},
      {2, "ok f20 f21 f22"},
      {3, "ok"},
      {-1, "failed"},
  };
  for (const auto& c : cases) {
    requester->replies.clear();
    platforms().friends(2, c.page, requester, told());
    frame();
    EXPECT_EQ(requester->replies, std::vector<std::string>{c.reply}) << "page " << c.page;
  }
}

TEST_F(MultiPlatformTest, AFriendListThatCannotStartLeavesTheResolutionSwitchAsItWas) {
  CPlatformsCallback* bridge = CPlatformsCallback::sharedPlatformsCallback();
  // Both starting values are needed: code that simply set the switch to true after a failure would
  // pass with the first alone.
  for (const bool before : {true, false}) {
    SCOPED_TRACE(before ? "resolving before" : "not resolving before");
    bridge->setNeedResolveFriends(before);
    requester->replies.clear();
    platforms().friends(6, 0, requester, told());
    // The switch is already back when the call returns, one frame before the requester hears of
    // the failure.
    EXPECT_EQ(bridge->needResolveFriends(), before);
    frame();
    EXPECT_EQ(requester->replies, std::vector<std::string>{"failed"});
    EXPECT_EQ(bridge->needResolveFriends(), before);
  }
  // The last round leaves the switch off, so it is turned on again for whatever uses the bridge
  // next.
  bridge->setNeedResolveFriends(true);
}

}  // namespace
