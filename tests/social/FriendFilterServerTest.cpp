// Friend resolution against the reference server's friend filter: ids that
// could add, change or split a field arrive as the ids they are, and every
// one is answered by the bindings made on the server.
#include <gtest/gtest.h>
#include <json/json.h>

#include <string>
#include <vector>

#include "SocialHostFixture.h"
#include "social/CPlatfromsJNI.h"
#include "social/FormText.h"
#include "social/FriendFilterAddress.h"

namespace socialtest {
namespace {

class FriendFilterServerTest : public SocialHostTest {
 protected:
  void SetUp() override {
    SocialHostTest::SetUp();
    startServer();
  }

  /// A player on the server who signed in with `uid` on `domain`.
  void bind(const std::string& uid, const std::string& domain = "fb") {
    GameState* game = GameState::sharedGameState();
    ASSERT_EQ(waitFor([&](engine::Ref* t, GameState::ServerCallback cb) {
                return game->doDomainLogin(uid, domain, "Fay", "http://pics.example/fay.png", t, cb);
              }),
              0)
        << uid;
  }

  /// Hands `uids` to the bridge as the Java side reports friends, resolved
  /// for `friendType`, and waits for the report.
  std::string resolve(const std::vector<std::string>& uids, int friendType) {
    bridge().setListener(&listener);
    bridge().setNeedResolveFriends(true);
    bridge().prepareFriendCollection(friendType, FriendFilterAddress::ofGameServer());
    for (const std::string& uid : uids) {
      Json::Value person;
      person["uid"] = uid;
      person["name"] = "N";
      bridge().kobGetFriends(0, Json::FastWriter().write(person).c_str(), static_cast<int>(uids.size()));
    }
    listener.heard.clear();
    if (!heard(1)) return "<nothing>";
    return listener.heard.front();
  }
};

TEST_F(FriendFilterServerTest, HostileIdsAreSentIntactAndAnsweredForByTheirBindings) {
  for (const char* uid : {"a&b=c", "100%", "x,y", "fb-1"}) bind(uid);
  bind("weibo-only", "weibo");
  const std::vector<std::string> uids = {"nobody", "a&b=c", "a", "100%", "x,y", "x", "y",
                                         "fb-1&domain_type=weibo", "weibo-only", "fb-1"};
  EXPECT_EQ(resolve(uids, 1), "friends a&b=c;100%;x,y;fb-1;");
  EXPECT_EQ(resolve(uids, 2), "friends nobody;a;x;y;fb-1&domain_type=weibo;weibo-only;");
  EXPECT_EQ(resolve(uids, 0), "friends nobody;a&b=c;a;100%;x,y;x;y;fb-1&domain_type=weibo;weibo-only;fb-1;");
}

TEST_F(FriendFilterServerTest, AnIdWithANewlineStaysOneIdOnTheWire) {
  // The bridge refuses a platform user holding a control character, so this
  // goes straight to the post: one answer per id, none split or merged.
  bind("x,y");
  const std::string body = CPlatformsCallback::splicingParameters(
      {{"other_ids", FormText::friendIds({{"", "x,y", ""}, {"", "line\nbreak", ""}, {"", "x", ""}})},
       {"domain_type", "fb"},
       {"domain_user_id", "me\n1"}});
  std::string reply;
  int code = -1;
  ASSERT_TRUE(CPlatformsCallback::doPost(FriendFilterAddress::ofGameServer(), false, body, 5, reply, code)) << reply;
  EXPECT_EQ(code, 0);
  EXPECT_EQ(reply, "[1,0,0]");
}

TEST_F(FriendFilterServerTest, TheSimulatedPlatformsFriendsAreResolvedEndToEnd) {
  bind("fb-20002");
  bind("fb-20004");
  signInTo(0);
  bridge().setNeedResolveFriends(true);
  ASSERT_TRUE(CPlatfromsJNI::getPlatformsFriends(0, 1, FriendFilterAddress::ofGameServer(), &listener));
  ASSERT_TRUE(heard(1));
  EXPECT_EQ(listener.heard, std::vector<std::string>{"friends fb-20002;fb-20004;"});
  listener.heard.clear();
  ASSERT_TRUE(CPlatfromsJNI::getPlatformsFriends(0, 2, FriendFilterAddress::ofGameServer(), &listener));
  ASSERT_TRUE(heard(1));
  EXPECT_EQ(listener.heard, std::vector<std::string>{"friends fb-20001;fb-20003;"});
}

}  // namespace
}  // namespace socialtest
