#pragma once

#include <jni.h>

#include <string>

namespace kob {

/// Activity services through `com/brightquill/JniUtilities`, for hosts that
/// hand their class over with `nativeInit`. Failures are logged under
/// "com.brightquill.JniUtilities". The game does not use them.
class JniUtilities {
 public:
  /// Keeps a global reference to the class `nativeInit` was declared in.
  static void setClass(JNIEnv* env, jclass clazz);

  /// A new global reference to the host's activity (the caller deletes it),
  /// or nullptr when there is none or the call fails.
  static jobject getActivity();
  /// Asks the host to show the app's page: in the market app, in a browser,
  /// or any address in a browser. true when the host opened it.
  static bool viewMarketByApp(const std::string& packageName);
  static bool viewMarketByBrowser(const std::string& packageName);
  static bool viewUrl(const std::string& url);
};

}  // namespace kob
