#pragma once

#include <jni.h>

#include <cstdint>
#include <string>

namespace kob {

/// The preference store through `com/brightquill/UserPreferences`, for hosts
/// that hand their class over with `nativeInit`. Same operations as
/// SharedPreferences; failures are logged under "com.brightquill.UserPreferences".
/// The game itself uses SharedPreferences.
class UserPreferences {
 public:
  /// Keeps a global reference to the class `nativeInit` was declared in.
  static void setClass(JNIEnv* env, jclass clazz);

  static bool getString(const std::string& key, const std::string& defaultValue, std::string& out);
  static bool getInt32(const std::string& key, int defaultValue, int& out);
  static bool getInt64(const std::string& key, int64_t defaultValue, int64_t& out);
  static bool getFloat(const std::string& key, float defaultValue, float& out);
  static bool getBoolean(const std::string& key, bool defaultValue, bool& out);
  static bool putString(const std::string& key, const std::string& value);
  static bool putInt32(const std::string& key, int value);
  static bool putInt64(const std::string& key, int64_t value);
  static bool putFloat(const std::string& key, float value);
  static bool putBoolean(const std::string& key, bool value);
  static bool remove(const std::string& key);
  static bool clear();
};

}  // namespace kob
