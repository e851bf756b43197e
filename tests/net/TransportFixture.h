#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "engine/base/Log.h"
#include "net/KobCurl.h"

namespace nettest {

/// Every log line written while a test runs.
class LogCapture {
 public:
  LogCapture() {
    lines().clear();
    engine::setLogSink(&LogCapture::record);
  }
  ~LogCapture() { engine::setLogSink(nullptr); }

  static std::vector<std::string> captured() {
    std::lock_guard<std::mutex> lock(mutex());
    return lines();
  }

 private:
  static void record(const char* line) {
    std::lock_guard<std::mutex> lock(mutex());
    lines().emplace_back(line);
  }
  static std::vector<std::string>& lines() {
    static std::vector<std::string> instance;
    return instance;
  }
  static std::mutex& mutex() {
    static std::mutex instance;
    return instance;
  }
};

/// A transport test: one loopback server with the test's behaviour, a
/// client with a key and token, and a check that nothing but chunk lengths
/// reached the log (bodies and replies carry passwords and tokens).
class TransportTest : public ::testing::Test {
 protected:
  /// "length: " and a decimal number, nothing else.
  static bool isChunkLengthLine(const std::string& line) {
    const std::string prefix = "length: ";
    return line.size() > prefix.size() && line.compare(0, prefix.size(), prefix) == 0 &&
           line.find_first_not_of("0123456789", prefix.size()) == std::string::npos;
  }

  static constexpr const char* kHost = "127.0.0.1";

  void SetUp() override {
    // A proxy from the environment must not carry loopback requests away.
    ::setenv("no_proxy", kHost, 1);
    ASSERT_TRUE(kob::KobCurl::globalInit());
    m_client.setKey("TestGameKey");
    m_client.setToken("token-4711");
  }

  void TearDown() override {
    for (const std::string& line : LogCapture::captured()) {
      EXPECT_TRUE(isChunkLengthLine(line)) << "logged: " << line;
    }
  }

  void startServer(LoopbackServer::Responder responder) {
    m_server = std::make_unique<LoopbackServer>(std::move(responder));
  }

  /// Sends `fields` as `method` to the test's server; the elapsed time
  /// goes to `m_elapsed`.
  int send(const kob::RequestFields& fields, const std::string& method, std::string& reply) {
    const auto start = std::chrono::steady_clock::now();
    const int result = m_client.sendAndReceive(kHost, m_server->port(), fields, method, reply, "");
    m_elapsed = std::chrono::steady_clock::now() - start;
    return result;
  }

  double elapsedSeconds() const { return std::chrono::duration<double>(m_elapsed).count(); }

  LogCapture m_log;
  kob::KobCurl m_client;
  std::unique_ptr<LoopbackServer> m_server;
  std::chrono::steady_clock::duration m_elapsed{};
  /// A login-like request: a password digest and text that needs encoding.
  const kob::RequestFields m_loginFields{
      {"account", "guest 01"}, {"password", "5f4dcc3b5aa765d61d8327deb882cf99"}, {"channel", "2"}};
};

}  // namespace nettest
