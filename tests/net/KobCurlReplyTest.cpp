/*
 * Sends one request through the client to a loopback server and checks both ends of the exchange:
 * the body handed back to the caller and the request as the server recorded it. The server has to
 * be started before the send, and the recorded request is read only after the send has returned.
 */
#include <algorithm>

#include "TransportFixture.h"
#include "persist/MD5.h"

namespace nettest {
namespace {

using KobCurlReplyTest = TransportTest;

TEST_F(KobCurlReplyTest, PostsTheSignedFormToSlashMethodAndReturnsTheReplyBody) {
  const std::string answer = R"({"status":0,"player_id":"17","token":"abc"})";
  startServer([&](LoopbackConnection& connection) { connection.send(httpResponse(200, answer)); });

  // Starts non-empty, so the comparison below also shows that old content is replaced and not
  // appended to.
  std::string reply = "left over";
  ASSERT_EQ(send(m_loginFields, "login", reply), kob::KobCurl::kSuccess);
  EXPECT_EQ(reply, answer);

  const std::optional<HttpRequest> request = m_server->lastRequest();
  ASSERT_TRUE(request);
  EXPECT_EQ(request->method, "POST");
  EXPECT_EQ(request->target, "/login");
  EXPECT_EQ(request->headers.at("content-type"), "application/x-www-form-urlencoded");
  // The space in the account travels as %20 but enters the digest as a plain space.
  EXPECT_EQ(request->body,
            "account=guest%2001&channel=2&password=5f933566e6a228758725650790720349&cs=" +
                MD5::hexDigest("loginaccountguest 01channel2password5f933566e6a228758725650790720349"
                               "token-4711TestGameKey"));

  // The write function reports each chunk's length, and only that.
  const std::vector<std::string> lines = LogCapture::captured();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "length: " + std::to_string(answer.size())),
            lines.end());
}

TEST_F(KobCurlReplyTest, NoFieldsStillPostButWithAnEmptyBody) {
  startServer([](LoopbackConnection& connection) { connection.send(httpResponse(200, "{}")); });

  std::string reply;
  ASSERT_EQ(send({}, "check_props_info", reply), kob::KobCurl::kSuccess);
  EXPECT_EQ(reply, "{}");

  const std::optional<HttpRequest> request = m_server->lastRequest();
  ASSERT_TRUE(request);
  EXPECT_EQ(request->method, "POST");
  EXPECT_EQ(request->target, "/check_props_info");
  // at() throws when the header is missing, so an empty post must still announce its length.
  EXPECT_EQ(request->headers.at("content-length"), "0");
  EXPECT_EQ(request->body, "");
}

}  // namespace
}  // namespace nettest
