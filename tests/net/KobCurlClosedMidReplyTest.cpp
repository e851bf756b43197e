/*
 * Checks that a connection closed too early is a failure with some text in the reply, whether half
 * a body or nothing had arrived.
 */
#include "TransportFixture.h"

namespace nettest {
namespace {

using KobCurlClosedMidReplyTest = TransportTest;

TEST_F(KobCurlClosedMidReplyTest, ConnectionClosedBeforeTheReplyIsCompleteFails) {
  // Cut inside a member name, so the body starts like a success but cannot be complete.
  const std::string partial = R"({"status":0,"tok)";
  startServer([&](LoopbackConnection& connection) {
    connection.send(httpHeaderOnly(200) + partial);
  });

  std::string reply;
  EXPECT_EQ(send(m_loginFields, "login", reply), kob::KobCurl::kFailure);
  EXPECT_EQ(reply.find(partial), std::string::npos) << "a cut reply must not pass as the answer";
  EXPECT_FALSE(reply.empty());
}

TEST_F(KobCurlClosedMidReplyTest, ConnectionClosedWithoutAnyReplyFails) {
  startServer([](LoopbackConnection&) {});

  std::string reply;
  EXPECT_EQ(send(m_loginFields, "login", reply), kob::KobCurl::kFailure);
  EXPECT_FALSE(reply.empty());
}

}  // namespace
}  // namespace nettest
