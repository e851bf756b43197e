#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace nettest {

/// What the client sent, as the server read it.
struct HttpRequest {
  std::string method;                          //!< "POST", ...
  std::string target;                          //!< the path, e.g. "/login"
  std::map<std::string, std::string> headers;  //!< names in lower case
  std::string body;
};

/// One accepted connection whose request has been read; the responder
/// decides what, if anything, goes back.
class LoopbackConnection {
 public:
  LoopbackConnection(int socket, int wakeFd, HttpRequest request);

  const HttpRequest& request() const { return m_request; }

  /// Writes all of `bytes`; false once the client has gone.
  bool send(const std::string& bytes);

  /// Waits up to `limit` for the client to hang up (or the server to stop);
  /// true when it did.
  bool waitForHangUp(std::chrono::milliseconds limit);

  /// Keeps the connection open and silent until the client hangs up.
  void holdOpen();

 private:
  int m_socket;
  int m_wakeFd;  //!< readable once the server is stopping
  HttpRequest m_request;
};

/// An HTTP server on 127.0.0.1 and a free port picked by the kernel. Serves
/// connections with `responder`, one at a time or each on a thread of its
/// own, and records the last request.
class LoopbackServer {
 public:
  using Responder = std::function<void(LoopbackConnection&)>;

  /// `concurrent`: a responder that holds its connection open does not keep
  /// the next one waiting.
  explicit LoopbackServer(Responder responder, bool concurrent = false);
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  int port() const { return m_port; }

  /// The most recent request the server has read, if any.
  std::optional<HttpRequest> lastRequest() const;

 private:
  void serve();
  void answer(int client);

  Responder m_responder;
  bool m_concurrent;
  std::vector<std::thread> m_connectionThreads;  ///< concurrent mode; joined when the server stops
  int m_listenSocket = -1;
  int m_wakeFd = -1;
  int m_port = 0;
  mutable std::mutex m_mutex;
  std::optional<HttpRequest> m_lastRequest;
  std::thread m_thread;
};

/// A complete HTTP/1.1 answer with a Content-Length and "Connection: close".
std::string httpResponse(int status, const std::string& body);

/// Just the header block of a 200 answer announcing `contentLength` bytes.
std::string httpHeaderOnly(std::size_t contentLength);

}  // namespace nettest
