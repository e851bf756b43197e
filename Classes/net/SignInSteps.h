#pragma once

#include <atomic>

#include "net/CallParams.h"

/// What the screens that sign the player in on their own (the title, the
/// account panel, the bank before a payment) share: where the chain starts,
/// how each call starts, and what a failed step takes back from the profile.
/// Each screen keeps its own status members and polling, and reacts to the
/// outcome in its own way.
class SignInSteps {
 public:
  /// With an account in the "User" record, it and its password go into the
  /// profile and the chain starts at login (true); without one it starts
  /// with game init, which makes a guest (false).
  static bool takeStoredAccount();

  // Each sets `status` to "no result", or to `failed` at once when the call
  // cannot start: no completion would come for it.
  static void startGameInit(engine::Ref* target, CallParams::Callback callback, std::atomic<int>& status, int failed);
  /// With the profile's account and password.
  static void startLogin(engine::Ref* target, CallParams::Callback callback, std::atomic<int>& status, int failed);
  /// For the profile's player id.
  static void startGetUserInfo(engine::Ref* target, CallParams::Callback callback, std::atomic<int>& status,
                               int failed);

  /// A failed login: the profile forgets the account and password.
  static void forgetCredentials();
  /// A failed user info: the player id and token go too.
  static void forgetSignIn();
  /// The profile's account and password into fields 8 and 9 of the "User"
  /// record, so that the next start signs in with them; a refused write is
  /// logged naming `screen`.
  static bool storeCredentials(const char* screen);
};
