/*
 * Moves the sign-in data between the stored user record, the profile in the game state and the
 * server calls. The login and user info calls take their arguments from the profile at the moment
 * they start, so the account and password, or the player id, must be in it by then.
 */
#include "net/SignInSteps.h"

#include <string>

#include "engine/base/Log.h"
#include "net/ErrorState.h"
#include "persist/PlayerState.h"
#include "persist/UserRecord.h"
#include "rules/GameState.h"

namespace {

PlayerState& profile() { return *GameState::sharedGameState()->getPlayerState(); }

}  // namespace

// Only an empty account stops it, before the profile is touched; an empty password is taken over
// as it is.
bool SignInSteps::takeStoredAccount() {
  const std::string account = UserRecord::account();
  if (account.empty()) return false;
  profile().setAccount(account);
  profile().setPassword(UserRecord::password());
  return true;
}

void SignInSteps::startGameInit(engine::Ref* target, CallParams::Callback callback, std::atomic<int>& status,
                                int failed) {
  // Reset before the call starts: done afterwards, it could wipe out a result that had already
  // come in.
  status = ErrorState::kNoResult;
  if (!GameState::sharedGameState()->doGameInit(target, callback)) status = failed;
}

void SignInSteps::startLogin(engine::Ref* target, CallParams::Callback callback, std::atomic<int>& status,
                             int failed) {
  status = ErrorState::kNoResult;
  if (!GameState::sharedGameState()->doLogin(profile().getAccount(), profile().getPassword(), target, callback)) {
    status = failed;
  }
}

void SignInSteps::startGetUserInfo(engine::Ref* target, CallParams::Callback callback, std::atomic<int>& status,
                                   int failed) {
  status = ErrorState::kNoResult;
  if (!GameState::sharedGameState()->doGetUserInfo(profile().getPlayerId(), target, callback)) status = failed;
}

// Clears the profile only. The user record keeps its account, so takeStoredAccount would find it
// again.
void SignInSteps::forgetCredentials() {
  profile().setAccount("");
  profile().setPassword("");
}

void SignInSteps::forgetSignIn() {
  forgetCredentials();
  profile().setPlayerId("");
  profile().setToken("");
}

// The write takes whatever the profile holds now, so it has to come before forgetCredentials
// empties it.
bool SignInSteps::storeCredentials(const char* screen) {
  if (UserRecord::setCredentials(profile().getAccount(), profile().getPassword())) return true;
  engine::log("%s: the sign-in account could not be stored", screen);
  return false;
}
