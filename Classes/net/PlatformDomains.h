#pragma once

#include <string>

/// The server's names of the social platforms ("fb", "weibo", ...) and the
/// game's platform ids.
class PlatformDomains {
 public:
  /// The platform id a binding of an unknown name is kept under.
  static constexpr int kUnknownBinding = 999;

  /// The id of a known domain name; `unknown` for any other name.
  static int platformOf(const std::string& domainName, int unknown);
};
