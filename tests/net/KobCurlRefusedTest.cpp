/*
 * Checks that a refused connection is reported as a failure quickly, with some text in the reply.
 */
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "TransportFixture.h"

namespace nettest {
namespace {

using KobCurlRefusedTest = TransportTest;

// A loopback port that is bound but not listening refuses every connection,
// and stays ours while the test runs.
class RefusingPort {
 public:
  // The port in the address stays 0, so bind picks a free one and getsockname writes it back. If a
  // step fails, m_port stays 0, which the test asserts against before calling.
  RefusingPort() {
    m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (m_socket >= 0 && ::bind(m_socket, reinterpret_cast<sockaddr*>(&address), length) == 0 &&
        ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
      m_port = ntohs(address.sin_port);
    }
  }
  ~RefusingPort() { ::close(m_socket); }
  int port() const { return m_port; }

 private:
  int m_socket = -1;
  int m_port = 0;
};

TEST_F(KobCurlRefusedTest, RefusedConnectionFailsAtOnce) {
  RefusingPort refusing;
  ASSERT_NE(refusing.port(), 0);

  std::string reply;
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(m_client.sendAndReceive(kHost, refusing.port(), m_loginFields, "login", reply, ""),
            kob::KobCurl::kFailure);
  // Well under the ten-second timeout, so the failure must come from the refusal and not from
  // waiting.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  EXPECT_FALSE(reply.empty());
}

}  // namespace
}  // namespace nettest
