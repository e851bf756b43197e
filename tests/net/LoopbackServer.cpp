/*
 * Plays the HTTP peer over a real TCP socket: a thread accepts connections, reads one request from
 * each, stores a copy under the mutex and lets the responder write what it likes before the socket
 * is closed. The waits for input poll an eventfd beside the socket. The destructor writes to that
 * eventfd once and nothing reads it, so it stays readable and ends the waits of all threads.
 */
#include "LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <stdexcept>

namespace nettest {
namespace {

// Waits until `socket` is readable or the server stops; false on stop or
// when `limit` passes.
bool waitReadable(int socket, int wakeFd, int limitMs) {
  pollfd fds[2] = {{socket, POLLIN, 0}, {wakeFd, POLLIN, 0}};
  if (poll(fds, 2, limitMs) <= 0) return false;
  // A stop wins over data that is ready at the same moment. POLLHUP and POLLERR count as readable,
  // since the recv that follows then reports the end or the error.
  return (fds[1].revents & POLLIN) == 0 && (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) != 0;
}

std::string lowerCase(std::string text) {
  // The lambda takes unsigned char because std::tolower is undefined for negative values, which a
  // plain char can hold for bytes from 0x80 up.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// Reads the header block and a Content-Length body; nullopt when the client
// leaves first or sends something that is not HTTP.
std::optional<HttpRequest> readRequest(int socket, int wakeFd) {
  std::string received;
  std::size_t headerEnd;
  char chunk[4096];
  bool continueSent = false;
  HttpRequest request;
  std::size_t contentLength = 0;

  // Each pass looks at all that has arrived so far and then reads one more chunk, so headers or a
  // body split at any point are put together again.
  while (true) {
    headerEnd = received.find("\r\n\r\n");
    // An empty method means the headers are not parsed yet. Once it is set, later passes only wait
    // for the body.
    if (headerEnd != std::string::npos && request.method.empty()) {
      const std::string head = received.substr(0, headerEnd);
      std::size_t lineEnd = head.find("\r\n");
      const std::string requestLine = head.substr(0, lineEnd);
      const std::size_t firstSpace = requestLine.find(' ');
      const std::size_t secondSpace = requestLine.find(' ', firstSpace + 1);
      if (firstSpace == std::string::npos || secondSpace == std::string::npos) return std::nullopt;
      request.method = requestLine.substr(0, firstSpace);
      request.target = requestLine.substr(firstSpace + 1, secondSpace - firstSpace - 1);
      // `lineEnd` is the line break before the next header. The last header has none after it, so
      // npos ends the loop once that line is stored.
      while (lineEnd != std::string::npos) {
        const std::size_t start = lineEnd + 2;
        lineEnd = head.find("\r\n", start);
        const std::string line = head.substr(start, lineEnd == std::string::npos ? std::string::npos
                                                                                  : lineEnd - start);
        const std::size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        std::string value = line.substr(colon + 1);
        // A value made of spaces only gives npos here, which erases it completely.
        value.erase(0, value.find_first_not_of(' '));
        request.headers[lowerCase(line.substr(0, colon))] = value;
      }
      if (auto found = request.headers.find("content-length"); found != request.headers.end()) {
        // Text that is not a number gives 0, and the request then counts as complete at the end of
        // its headers.
        contentLength = std::strtoul(found->second.c_str(), nullptr, 10);
      }
    }
    if (!request.method.empty()) {
      // A client that sends this header may hold its body back until the interim answer comes. The
      // flag keeps later passes from sending it again.
      if (auto expect = request.headers.find("expect");
          !continueSent && expect != request.headers.end() &&
          lowerCase(expect->second) == "100-continue") {
        static const char kContinue[] = "HTTP/1.1 100 Continue\r\n\r\n";
        ::send(socket, kContinue, sizeof kContinue - 1, MSG_NOSIGNAL);
        continueSent = true;
      }
      // The 4 is the blank line's "\r\n\r\n". With headerEnd 100 and a length of 7, the request is
      // complete at 111 bytes; anything beyond is left out of the body.
      if (received.size() - headerEnd - 4 >= contentLength) {
        request.body = received.substr(headerEnd + 4, contentLength);
        return request;
      }
    }
    // The 15 seconds apply to each wait for more bytes, not to the whole request.
    if (!waitReadable(socket, wakeFd, 15000)) return std::nullopt;
    const ssize_t count = ::recv(socket, chunk, sizeof chunk, 0);
    if (count <= 0) return std::nullopt;
    received.append(chunk, static_cast<std::size_t>(count));
  }
}

}  // namespace

LoopbackConnection::LoopbackConnection(int socket, int wakeFd, HttpRequest request)
    : m_socket(socket), m_wakeFd(wakeFd), m_request(std::move(request)) {}

// The kernel may take only part of the bytes, so the loop continues from `sent`. MSG_NOSIGNAL
// turns a write to a closed connection into an error return; without it SIGPIPE would end the test
// process.
bool LoopbackConnection::send(const std::string& bytes) {
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    const ssize_t count = ::send(m_socket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (count <= 0) return false;
    sent += static_cast<std::size_t>(count);
  }
  return true;
}

bool LoopbackConnection::waitForHangUp(std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  char chunk[1024];
  while (true) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd fds[2] = {{m_socket, POLLIN, 0}, {m_wakeFd, POLLIN, 0}};
    // A timeout and an interrupted poll both return to the deadline check, which alone decides
    // when to give up.
    if (poll(fds, 2, static_cast<int>(left.count())) <= 0) continue;
    if (fds[1].revents & POLLIN) return true;
    // Whatever the client still sends is read and dropped; only an end of stream or an error
    // counts as hanging up.
    if (::recv(m_socket, chunk, sizeof chunk, 0) <= 0) return true;
  }
}

// The hour is just the length of one round. A stopping server also makes waitForHangUp() return
// true, so this cannot block the destructor's join.
void LoopbackConnection::holdOpen() {
  while (!waitForHangUp(std::chrono::hours(1))) {
  }
}

LoopbackServer::LoopbackServer(Responder responder, bool concurrent)
    : m_responder(std::move(responder)), m_concurrent(concurrent) {
  m_listenSocket = ::socket(AF_INET, SOCK_STREAM, 0);
  m_wakeFd = ::eventfd(0, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  socklen_t length = sizeof address;
  // The calls run left to right and stop at the first failure. getsockname() comes last because
  // the port is known only after bind() has replaced the 0.
  if (m_listenSocket < 0 || m_wakeFd < 0 ||
      ::bind(m_listenSocket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(m_listenSocket, 8) != 0 ||
      ::getsockname(m_listenSocket, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    throw std::runtime_error("loopback server: cannot listen");
  }
  m_port = ntohs(address.sin_port);
  // Started last, since serve() uses both descriptors and the responder at once.
  m_thread = std::thread([this] { serve(); });
}

LoopbackServer::~LoopbackServer() {
  const std::uint64_t one = 1;
  [[maybe_unused]] const ssize_t written = ::write(m_wakeFd, &one, sizeof one);
  // The accepting thread goes first: it alone adds to m_connectionThreads, so the list is final
  // only after this join. The descriptors are closed last because the threads poll them until they
  // end.
  m_thread.join();
  for (std::thread& connection : m_connectionThreads) connection.join();
  ::close(m_listenSocket);
  ::close(m_wakeFd);
}

std::optional<HttpRequest> LoopbackServer::lastRequest() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_lastRequest;
}

void LoopbackServer::serve() {
  while (true) {
    pollfd fds[2] = {{m_listenSocket, POLLIN, 0}, {m_wakeFd, POLLIN, 0}};
    if (poll(fds, 2, -1) < 0 || (fds[1].revents & POLLIN)) return;
    const int client = ::accept(m_listenSocket, nullptr, nullptr);
    if (client < 0) continue;
    if (m_concurrent) {
      // `client` is captured by value, as the variable is gone when this pass of the loop ends.
      m_connectionThreads.emplace_back([this, client] { answer(client); });
    } else {
      // Answered on the accepting thread, so the next client waits in the listen queue until this
      // one is closed.
      answer(client);
    }
  }
}

void LoopbackServer::answer(int client) {
  if (std::optional<HttpRequest> request = readRequest(client, m_wakeFd)) {
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      // Stored before the responder runs, so a client that has received its reply finds its own
      // request in lastRequest().
      m_lastRequest = *request;
    }
    LoopbackConnection connection(client, m_wakeFd, std::move(*request));
    m_responder(connection);
  }
  ::close(client);
}

std::string httpResponse(int status, const std::string& body) {
  const char* reason = status == 200 ? "OK" : status == 500 ? "Internal Server Error" : "Status";
  return "HTTP/1.1 " + std::to_string(status) + " " + reason +
         "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
         "\r\nConnection: close\r\n\r\n" + body;
}

// The responder decides how much of the announced body follows; with fewer bytes the client is
// left waiting for the rest.
std::string httpHeaderOnly(std::size_t contentLength) {
  return "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
         std::to_string(contentLength) + "\r\nConnection: close\r\n\r\n";
}

}  // namespace nettest
