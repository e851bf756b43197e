#pragma once

#include <functional>
#include <string>

class IIPlatformsCallback;

/// The platform operations the account panel starts: the Java side's by
/// default. A program without that side (a headless test) puts its own in
/// their place and answers through CPlatformsCallback as the Java side would.
struct AccountPlatformCalls {
  std::function<bool(int platform, IIPlatformsCallback* listener)> login;
  std::function<bool(const std::string& address, const std::string& path, IIPlatformsCallback* listener)>
      savePicture;
  std::function<bool(int platform)> logout;

  /// The calls in use.
  static const AccountPlatformCalls& current();
  /// Puts `calls` in use; an empty member keeps the Java side's operation.
  static void replace(const AccountPlatformCalls& calls);
  /// Back to the Java side's operations.
  static void restoreDefaults();
};
