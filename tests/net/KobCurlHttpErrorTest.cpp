/*
 * Runs one login call per HTTP error status and expects each to fail, with the status code in the
 * reply text instead of the body.
 */
#include "TransportFixture.h"

namespace nettest {
namespace {

using KobCurlHttpErrorTest = TransportTest;

TEST_F(KobCurlHttpErrorTest, StatusFourHundredAndUpFailsWhateverTheBody) {
  // Taken alone this body reads as success, so only the HTTP status can cause the failure.
  const std::string body = R"({"status":0})";
  for (int status : {400, 404, 500, 503}) {
    SCOPED_TRACE(status);
    startServer([status, body](LoopbackConnection& connection) {
      connection.send(httpResponse(status, body));
    });

    std::string reply;
    EXPECT_EQ(send(m_loginFields, "login", reply), kob::KobCurl::kFailure);
    EXPECT_NE(reply, body);
    EXPECT_NE(reply.find(std::to_string(status)), std::string::npos) << reply;
  }
}

}  // namespace
}  // namespace nettest
