// Friend resolution against loopback servers that answer what each case
// needs: how the reply sorts the friends, what the request carries, and
// every way the request can fail.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "FaultServers.h"
#include "LoopbackServer.h"
#include "RecordingListener.h"
#include "engine/base/FrameHook.h"
#include "net/KobCurl.h"
#include "social/CPlatformsCallback.h"
#include "social/FormText.h"
#include "social/ReplyWriter.h"

namespace {

using nettest::LoopbackConnection;
using nettest::LoopbackServer;

// The responder keeps its own copy of the body, since it runs when a connection arrives, after the
// caller's string may be gone.
LoopbackServer::Responder answering(const std::string& body) {
  return [body](LoopbackConnection& connection) { connection.send(nettest::httpResponse(200, body)); };
}

std::string addressOf(const LoopbackServer& server) {
  return "http://127.0.0.1:" + std::to_string(server.port()) + "/friend_filter";
}

/// %XX back to bytes, as a server's form decoding does ("+" is not used).
std::string percentDecode(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A percent sign with fewer than two characters after it is kept as it is. One call undoes one
    // layer: "x%252Cy" becomes "x%2Cy", and a second call gives "x,y".
    if (text[i] == '%' && i + 2 < text.size()) {
      out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

// Empty pieces are kept: "a,,b" gives three parts, and an empty text gives one empty part.
std::vector<std::string> split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t at = text.find(separator, start);
    // For the last piece at is npos, and substr cuts the huge length down to what is left.
    parts.push_back(text.substr(start, at - start));
    if (at == std::string::npos) return parts;
    start = at + 1;
  }
}

// Real requests go to a server inside the test, and their outcome reaches the listener only when a
// frame runs, so the tests pump frames or join the resolutions before they judge.
class FriendResolutionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Keeps a proxy named in the environment from catching the loopback requests.
    setenv("no_proxy", "127.0.0.1", 1);
    ASSERT_TRUE(kob::KobCurl::globalInit());
    bridge().setListener(&listener);
    // The third friend then starts a server request instead of an immediate report.
    bridge().setNeedResolveFriends(true);
  }
  void TearDown() override {
    // The listener is detached before the bridge is released, as it is destroyed with the fixture.
    bridge().removeListener(&listener);
    CPlatformsCallback::releasePlatformsCallback();
  }
  static CPlatformsCallback& bridge() { return *CPlatformsCallback::sharedPlatformsCallback(); }

  /// Collects friends a, b and c of Facebook as the Java side reports them.
  void collectThreeFriends(int friendType, const std::string& address) {
    bridge().prepareFriendCollection(friendType, address);
    for (const char* uid : {"a", "b", "c"}) {
      // Each report names the total of 3, so c completes the collection and sets off the
      // resolution.
      bridge().kobGetFriends(0, (std::string(R"({"uid":")") + uid + R"(","name":"N"})").c_str(), 3);
    }
  }

  /// Runs frames until the listener heard something, at most 20 s.
  bool heardSomething() {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Measured on the real clock, because the reply comes over a socket and not in game time. The
    // short sleep leaves room for the other threads, and the deadline turns a hang into a failed
    // test.
    while (listener.heard.empty()) {
      if (std::chrono::steady_clock::now() > until) return false;
      engine::runFrame(1.0f / 60);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }

  socialtest::RecordingListener listener;
};

// Answer i belongs to friend i: 1 puts the friend in the list of type 1, 0 in that of type 2, so
// [1,0,1] gives "a;c;" and "b;". Type 0 reports everyone whatever the reply says. A reply that is
// no array leaves both lists empty but is no error.
TEST_F(FriendResolutionTest, TheReplySortsTheFriendsAndTheFriendTypeChoosesTheList) {
  const struct {
    const char* reply;
    int friendType;
    const char* heard;
  } cases[] = {
      {"[1,0,1]", 0, "friends a;b;c;"},   {"[1,0,1]", 1, "friends a;c;"},  {"[1,0,1]", 2, "friends b;"},
      {"[0,0,0]", 1, "friends "},         {"[0,0,0]", 2, "friends a;b;c;"},
      {"[1]", 1, "friends a;"},           {"[1]", 2, "friends "},          // the rest stay in neither list
      {"[0,1,0,1,1]", 1, "friends b;"},   // answers past the last friend are ignored
      {"[1,\"x\",1]", 1, "friends a;"},   // sorting stops at an answer that is no number
      {R"({"status":40})", 1, "friends "}, {R"({"status":40})", 0, "friends a;b;c;"},
      {"not json", 2, "friends "},        {"", 1, "friends "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.reply) + " type " + std::to_string(c.friendType));
    LoopbackServer server(answering(c.reply));
    // Cleared before collecting, or the previous case's line would end the wait at once.
    listener.heard.clear();
    collectThreeFriends(c.friendType, addressOf(server));
    ASSERT_TRUE(heardSomething());
    EXPECT_EQ(listener.heard, std::vector<std::string>{c.heard});
  }
}

TEST_F(FriendResolutionTest, AFriendTypeWithNoListReportsNothing) {
  LoopbackServer server(answering("[1,1,1]"));
  collectThreeFriends(3, addressOf(server));
  // There is no report to wait for, so the join makes sure the request is over; only then does a
  // silent frame prove anything.
  bridge().joinResolutions();
  engine::runFrame(1.0f / 60);
  EXPECT_TRUE(listener.heard.empty());
  EXPECT_TRUE(server.lastRequest().has_value()) << "the request went out all the same";
}

TEST_F(FriendResolutionTest, HostileIdsReachTheServerIntactAsOneFieldEach) {
  LoopbackServer server(answering("[]"));
  const PersonList friends = {
      {"", "a&b=c", ""}, {"", "100%", ""}, {"", "x,y", ""}, {"", "line\nbreak", ""}, {"", "fb-1&domain_type=weibo", ""}};
  // Only sets the address here; the ids are handed over below without being collected.
  bridge().prepareFriendCollection(0, addressOf(server));
  bridge().kobGetMe(0, R"({"uid":"me=1&x","name":"Me"})");
  // The "me" answer reaches the listener first; the resolution's answer is the one awaited.
  ASSERT_TRUE(heardSomething());
  listener.heard.clear();
  // Called directly with ids already encoded, because the bridge refuses a collected user whose id
  // holds a control character.
  bridge().resolveFriends(0, FormText::friendIds(friends), "fb");
  ASSERT_TRUE(heardSomething());
  ASSERT_TRUE(server.lastRequest().has_value());
  const nettest::HttpRequest request = *server.lastRequest();
  EXPECT_EQ(request.method, "POST");
  EXPECT_EQ(request.target, "/friend_filter");

  std::vector<std::string> names;
  std::string otherIds;
  std::string me;
  // Splits the raw body before decoding, as a form decoder does. An unescaped "&" or "=" inside a
  // value would show as an extra field or as a pair without exactly two parts.
  for (const std::string& pair : split(request.body, '&')) {
    const std::vector<std::string> nameAndValue = split(pair, '=');
    ASSERT_EQ(nameAndValue.size(), 2u) << pair;
    names.push_back(nameAndValue[0]);
    if (nameAndValue[0] == "other_ids") otherIds = percentDecode(nameAndValue[1]);
    if (nameAndValue[0] == "domain_user_id") me = percentDecode(nameAndValue[1]);
  }
  // The id holding "&domain_type=weibo" must not add a second domain_type.
  EXPECT_EQ(names, (std::vector<std::string>{"domain_type", "domain_user_id", "other_ids"}));
  EXPECT_EQ(me, "me=1&x");
  std::vector<std::string> ids;
  // The second decoding comes after the split, so the comma inside "x,y" does not divide it.
  for (const std::string& piece : split(otherIds, ',')) ids.push_back(percentDecode(piece));
  std::vector<std::string> expected;
  for (const Person& person : friends) expected.push_back(person.uid);
  EXPECT_EQ(ids, expected);
}

TEST_F(FriendResolutionTest, AnEmptyAddressFailsAtOnce) {
  collectThreeFriends(0, "");
  // One frame is enough: no request is made, so the error is already waiting.
  engine::runFrame(1.0f / 60);
  EXPECT_EQ(listener.heard, std::vector<std::string>{"friendsError false"});
}

// The flag at the end of the line is true for a time-out and false for other failures, a server
// error or an oversized reply included.
TEST_F(FriendResolutionTest, AFailedRequestIsAnErrorAndOnlyTheTimeOutSaysSo) {
  const struct {
    const char* name;
    std::function<LoopbackServer::Responder()> responder;
    const char* heard;
  } cases[] = {
      {"never answers", nettest::faults::neverAnswers, "friendsError true"},
      {"HTTP 500", nettest::faults::answersHttp500, "friendsError false"},
      {"closes mid reply", nettest::faults::closesMidReply, "friendsError false"},
      {"a reply past the limit", [] { return answering("[" + std::string(kMaxPlatformReplyBytes, '1') + "]"); },
       "friendsError false"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LoopbackServer server(c.responder(), /*concurrent=*/true);
    listener.heard.clear();
    const auto started = std::chrono::steady_clock::now();
    collectThreeFriends(1, addressOf(server));
    ASSERT_TRUE(heardSomething());
    EXPECT_EQ(listener.heard, std::vector<std::string>{c.heard});
    if (std::string(c.heard) == "friendsError true") {
      // A time-out must really have taken its time; a quick failure reported as one would not
      // pass.
      EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(4900));
    }
  }
  // Nothing listens on port 1.
  listener.heard.clear();
  collectThreeFriends(1, "http://127.0.0.1:1/friend_filter");
  ASSERT_TRUE(heardSomething());
  EXPECT_EQ(listener.heard, std::vector<std::string>{"friendsError false"});
}

// libcurl can read file addresses too, so without the refusal a local file could be taken for a
// server's reply.
TEST_F(FriendResolutionTest, AnAddressOfAnotherSchemeIsRefused) {
  collectThreeFriends(0, "file:///etc/passwd");
  ASSERT_TRUE(heardSomething());
  EXPECT_EQ(listener.heard, std::vector<std::string>{"friendsError false"});
}

TEST_F(FriendResolutionTest, AReportForAScreenThatStoppedListeningIsDropped) {
  LoopbackServer server(answering("[1,1,1]"));
  collectThreeFriends(0, addressOf(server));
  // The request may be under way or already answered at this point; either way its report must
  // find no listener.
  bridge().removeListener(&listener);
  // Without the join the test could pass merely because the reply came after the last frame.
  bridge().joinResolutions();
  for (int i = 0; i < 3; ++i) engine::runFrame(1.0f / 60);
  EXPECT_TRUE(listener.heard.empty());
}

}  // namespace
