#pragma once

#include <string>
#include <vector>

namespace nettest {

/// The reference game server (server/run_server.py) in a process of its
/// own, on 127.0.0.1 and a port the kernel picks, with a database in a fresh
/// temporary folder. Stopped (SIGTERM, then waited for) and its folder
/// removed when the object goes.
class ReferenceServer {
 public:
  /// Starts the server with `options` after the defaults below (fast
  /// password hashes, no attempt limits); `running()` tells whether it came up.
  explicit ReferenceServer(const std::string& gameKey, const std::vector<std::string>& options = {});
  ~ReferenceServer();
  ReferenceServer(const ReferenceServer&) = delete;
  ReferenceServer& operator=(const ReferenceServer&) = delete;

  bool running() const { return m_port > 0; }
  int port() const { return m_port; }
  /// The server's database file, for tools that work on it beside the server.
  std::string databasePath() const { return m_folder + "/game.db"; }
  /// What the server wrote on standard error, for a failure message.
  std::string errorOutput() const;

 private:
  int m_pid = -1;
  int m_port = 0;
  std::string m_folder;
};

}  // namespace nettest
