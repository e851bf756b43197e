#include "TransportFixture.h"

namespace nettest {
namespace {

using KobCurlTrickleTest = TransportTest;

// A reply that keeps arriving, one byte a second, must still end at the
// total time limit: an idle or connect limit alone would wait forever.
TEST_F(KobCurlTrickleTest, ReplyTricklingInTimesOutAfterTenSecondsInTotal) {
  startServer([](LoopbackConnection& connection) {
    if (!connection.send(httpHeaderOnly(100))) return;
    do {
      if (!connection.send(" ")) return;
    } while (!connection.waitForHangUp(std::chrono::seconds(1)));
  });

  std::string reply;
  EXPECT_EQ(send(m_loginFields, "login", reply), kob::KobCurl::kTimedOut);
  EXPECT_GE(elapsedSeconds(), 9.5);
  EXPECT_LT(elapsedSeconds(), 13.0);
  EXPECT_NE(reply.find("timed out"), std::string::npos) << reply;
}

}  // namespace
}  // namespace nettest
