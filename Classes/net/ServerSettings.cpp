/*
 * Keeps one process-wide host, port and game key, filled from the build's macros and read or
 * replaced under one mutex. A getter copies its value while it holds the lock, so a later change
 * cannot touch what the caller got. The values are locked one by one: a reader that takes the host
 * and then the port while another thread changes both may get one old and one new.
 */
#include "net/ServerSettings.h"

#include <mutex>

#ifndef KOB_SERVER_HOST
#error "KOB_SERVER_HOST must come from the build"
#endif
#ifndef KOB_SERVER_PORT
#error "KOB_SERVER_PORT must come from the build"
#endif
#ifndef KOB_GAME_KEY
#error "KOB_GAME_KEY must come from the build"
#endif

namespace kob {
namespace {

// sizeof counts the closing zero of the literal, so 11 characters give 12, less 1.
static_assert(sizeof(KOB_GAME_KEY) - 1 == ServerSettings::kGameKeyLength,
              "KOB_GAME_KEY must be 11 characters");

struct Settings {
  std::mutex mutex;
  std::string host = KOB_SERVER_HOST;
  int port = KOB_SERVER_PORT;
  std::string gameKey = KOB_GAME_KEY;
};

// Built on first use, so the settings exist even for a caller that runs during static
// initialization.
Settings& settings() {
  static Settings instance;
  return instance;
}

// A space (0x20) fails too. Bytes above 0x7e fail whether char is signed or not: as negative
// numbers they are below 0x21.
bool isPrintableAscii(const std::string& text) {
  for (const char character : text) {
    if (character < 0x21 || character > 0x7e) return false;
  }
  return true;
}

}  // namespace

std::string ServerSettings::host() {
  std::lock_guard<std::mutex> lock(settings().mutex);
  return settings().host;
}

int ServerSettings::port() {
  std::lock_guard<std::mutex> lock(settings().mutex);
  return settings().port;
}

std::string ServerSettings::gameKey() {
  std::lock_guard<std::mutex> lock(settings().mutex);
  return settings().gameKey;
}

void ServerSettings::setHost(const std::string& host) {
  std::lock_guard<std::mutex> lock(settings().mutex);
  settings().host = host;
}

bool ServerSettings::setPort(int port) {
  if (port < 1 || port > 65535) return false;
  std::lock_guard<std::mutex> lock(settings().mutex);
  settings().port = port;
  return true;
}

bool ServerSettings::setGameKey(const std::string& key) {
  if (key.size() != kGameKeyLength || !isPrintableAscii(key)) return false;
  std::lock_guard<std::mutex> lock(settings().mutex);
  settings().gameKey = key;
  return true;
}

void ServerSettings::restoreDefaults() {
  std::lock_guard<std::mutex> lock(settings().mutex);
  settings().host = KOB_SERVER_HOST;
  settings().port = KOB_SERVER_PORT;
  settings().gameKey = KOB_GAME_KEY;
}

}  // namespace kob
