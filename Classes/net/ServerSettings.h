#pragma once

#include <cstddef>
#include <string>

namespace kob {

/// Where the game server is and the key shared with it. The defaults are
/// build settings (KOB_SERVER_HOST, KOB_SERVER_PORT, KOB_GAME_KEY); the
/// desktop runner and the tests point the game elsewhere at run time.
/// Safe to read from any thread; set them before the first request starts.
class ServerSettings {
 public:
  /// Length of every game key; the server holds the same text.
  static constexpr std::size_t kGameKeyLength = 11;

  static std::string host();
  static int port();
  static std::string gameKey();

  /// An empty host means no server: every call fails at once, offline.
  static void setHost(const std::string& host);
  /// Refuses (returns false, keeps the old port) anything outside 1..65535.
  static bool setPort(int port);
  /// Refuses (returns false, keeps the old key) a key that is not 11
  /// printable ASCII characters.
  static bool setGameKey(const std::string& key);

  /// Back to the build settings.
  static void restoreDefaults();
};

}  // namespace kob
