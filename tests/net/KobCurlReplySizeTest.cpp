#include "TransportFixture.h"

namespace nettest {
namespace {

using KobCurlReplySizeTest = TransportTest;

// The reply buffer holds 40960 bytes with its terminating zero.
TEST_F(KobCurlReplySizeTest, ReplyOfExactlyTheBufferLessOneArrivesWhole) {
  // Distinct bytes across the whole length, so a lost or repeated chunk shows.
  std::string answer(kob::KobCurl::kReplyBufferSize - 1, ' ');
  for (std::size_t i = 0; i < answer.size(); ++i) answer[i] = static_cast<char>('a' + i % 23);
  startServer([&](LoopbackConnection& connection) { connection.send(httpResponse(200, answer)); });

  std::string reply;
  ASSERT_EQ(send(m_loginFields, "login", reply), kob::KobCurl::kSuccess);
  EXPECT_EQ(reply.size(), answer.size());
  EXPECT_TRUE(reply == answer);
}

TEST_F(KobCurlReplySizeTest, LongerReplyFailsInsteadOfBeingCut) {
  for (std::size_t length : {kob::KobCurl::kReplyBufferSize, kob::KobCurl::kReplyBufferSize + 1,
                             std::size_t{1} << 20}) {
    SCOPED_TRACE(length);
    const std::string answer(length, 'x');
    startServer([answer](LoopbackConnection& connection) {
      connection.send(httpResponse(200, answer));
    });

    std::string reply;
    EXPECT_EQ(send(m_loginFields, "login", reply), kob::KobCurl::kFailure);
    EXPECT_EQ(reply.find("xxxx"), std::string::npos) << "part of the reply came back";
  }
}

}  // namespace
}  // namespace nettest
