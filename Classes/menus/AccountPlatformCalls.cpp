/*
 * Keeps one shared set of platform operations, filled on first use with forwards to CPlatfromsJNI.
 * current() hands out a reference to that set, so a later replace() or restoreDefaults() shows
 * through a reference kept from before.
 */
#include "menus/AccountPlatformCalls.h"

#include "social/CPlatfromsJNI.h"

namespace {

AccountPlatformCalls javaSide() {
  AccountPlatformCalls calls;
  calls.login = [](int platform, IIPlatformsCallback* listener) {
    return CPlatfromsJNI::loginPlatforms(platform, listener);
  };
  calls.savePicture = [](const std::string& address, const std::string& path, IIPlatformsCallback* listener) {
    return CPlatfromsJNI::savePicture(address, path, listener);
  };
  calls.logout = [](int platform) { return CPlatfromsJNI::logoutPlatforms(platform); };
  return calls;
}

// Main thread only, like the screens that use it.
AccountPlatformCalls& inUse() {
  static AccountPlatformCalls calls = javaSide();
  return calls;
}

}  // namespace

const AccountPlatformCalls& AccountPlatformCalls::current() { return inUse(); }

void AccountPlatformCalls::replace(const AccountPlatformCalls& calls) {
  // Starts from the Java side and not from the set in use: replacing login and later only logout
  // brings the Java login back.
  AccountPlatformCalls merged = javaSide();
  if (calls.login) merged.login = calls.login;
  if (calls.savePicture) merged.savePicture = calls.savePicture;
  if (calls.logout) merged.logout = calls.logout;
  inUse() = merged;
}

void AccountPlatformCalls::restoreDefaults() { inUse() = javaSide(); }
