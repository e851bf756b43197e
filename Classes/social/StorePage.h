#pragma once

#include <string>

/// The address of the game's page in the app store, which a shared post
/// links to. The default is a build setting (KOB_STORE_PAGE); a host may
/// point posts elsewhere at run time. Main thread.
class StorePage {
 public:
  static std::string address();
  /// Refuses (returns false, keeps the old address) an empty text or one
  /// holding a space or a control character.
  static bool setAddress(const std::string& address);
  /// Back to the build setting.
  static void restoreDefault();
};
