/*
 * Checks that a server which accepts the call but stays silent ends it as a timeout.
 */
#include "TransportFixture.h"

namespace nettest {
namespace {

using KobCurlNeverAnswersTest = TransportTest;

TEST_F(KobCurlNeverAnswersTest, SilentServerTimesOutAfterTenSeconds) {
  startServer([](LoopbackConnection& connection) { connection.holdOpen(); });

  std::string reply;
  EXPECT_EQ(send(m_loginFields, "login", reply), kob::KobCurl::kTimedOut);
  // The bounds around ten seconds allow for timer rounding and a slow machine.
  EXPECT_GE(elapsedSeconds(), 9.5);
  EXPECT_LT(elapsedSeconds(), 13.0);
  EXPECT_NE(reply.find("timed out"), std::string::npos) << reply;
}

}  // namespace
}  // namespace nettest
