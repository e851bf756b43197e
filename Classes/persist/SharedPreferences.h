#pragma once

#include <cstdint>
#include <string>

namespace kob {

/// The native face of the host app's key-value preference storage. Every call
/// goes to the host's Java class on the calling thread (attached for the call
/// when it is not already) and returns true on success.
class SharedPreferences {
 public:
  /// Getters: on false, `out` is not to be used.
  static bool getString(const std::string& key, const std::string& defaultValue, std::string& out);
  static bool getInt32(const std::string& key, int defaultValue, int& out);
  static bool getInt64(const std::string& key, int64_t defaultValue, int64_t& out);
  static bool getFloat(const std::string& key, float defaultValue, float& out);
  static bool getBoolean(const std::string& key, bool defaultValue, bool& out);

  /// Putters return what the host answers: true once stored.
  static bool putString(const std::string& key, const std::string& value);
  static bool putInt32(const std::string& key, int value);
  static bool putInt64(const std::string& key, int64_t value);
  static bool putFloat(const std::string& key, float value);
  static bool putBoolean(const std::string& key, bool value);

  static bool remove(const std::string& key);
  /// Removes every key.
  static bool clear();

  /// Credential storage of the host (field 9 of "User"): protect / reveal a secret.
  /// reveal gives false when the text is not in the protected form.
  static bool protectSecret(const std::string& plain, std::string& out);
  static bool revealSecret(const std::string& stored, std::string& out);
};

}  // namespace kob
