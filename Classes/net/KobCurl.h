#pragma once

#include <cstddef>
#include <string>

#include "net/RequestSigning.h"

namespace kob {

/// One signed form POST to the game server. A call creates its own KobCurl on
/// its own thread; nothing in here is shared.
class KobCurl {
 public:
  /// Results of sendAndReceive.
  static constexpr int kSuccess = 0;
  static constexpr int kFailure = 1;
  static constexpr int kTimedOut = 2;

  /// Total time a request may take, connection included.
  static constexpr long kTimeoutSeconds = 10;
  /// Size of the zero-terminated reply buffer; a reply must fit with its
  /// terminator, so at most kReplyBufferSize - 1 bytes are accepted.
  static constexpr std::size_t kReplyBufferSize = 40960;

  KobCurl() = default;
  virtual ~KobCurl() = default;

  /// libcurl's process-wide set-up. Call once at start-up before any
  /// request thread runs; later calls (from any thread) do nothing.
  static bool globalInit();

  void setKey(const std::string& newKey) { key = newKey; }
  void setToken(const std::string& newToken) { token = newToken; }

  /// Posts the signed `fields` to host/method on `port` and waits for the
  /// answer. Returns kSuccess with the reply body in `reply`, kTimedOut or
  /// kFailure with libcurl's error message in `reply`. A reply that does
  /// not fit the buffer fails the transfer rather than being cut short.
  virtual int sendAndReceive(const std::string& host, int port, const RequestFields& fields,
                             const std::string& method, std::string& reply,
                             const std::string& extra);

  std::string key;    //!< the game key shared with the server
  std::string token;  //!< the player's sign-in token; empty before sign-in
};

}  // namespace kob
