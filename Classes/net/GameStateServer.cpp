// The sign-in and profile calls of GameState.
#include <set>
#include <vector>

#include "data/GameInfo.h"
#include "engine/base/Log.h"
#include "net/JsonReply.h"
#include "net/ServerCall.h"
#include "net/ServerCallParams.h"
#include "net/ServerRecords.h"
#include "persist/JNIUtilities.h"
#include "persist/MD5.h"
#include "persist/PlayerState.h"
#include "persist/UserRecord.h"
#include "rules/GameState.h"

namespace {

PlayerState& profile() { return *GameState::sharedGameState()->getPlayerState(); }

// Held as an int, not as the enumerator: the lambdas below return the int status on their other
// paths, and a lambda with no stated return type must return one type throughout.
constexpr int kFailure = ErrorState::kTransportFailure;

/// A sign-in reply must name who signed in: an empty player id, token,
/// account or password stored would leave the profile signed in as nobody.
bool isIdentity(const std::string& value, const char* what) {
  if (!value.empty()) return true;
  engine::log("==========the sign-in reply has no %s==========", what);
  return false;
}

/// The server's language numbers: 2 for the game's Chinese, 1 for English.
std::string languageField() { return GameInfo::shareGameInfo()->getLanguage() == 1 ? "2" : "1"; }

// Asks the server for an account and password and keeps them in the profile, without signing in:
// no player id or token is stored here.
int doGameInitImpl(GameInitParams&) {
  ServerRequest request{"game_init",
                        {{"language", languageField()},
                         {"channel", kob::JNIUtilities::getChannelId()},
                         {"version_code", kob::int_to_string(kob::JNIUtilities::getVersionCode())}},
                        false};
  return runServerRequest(request, [](const JsonReply& reply, int status) {
    if (status != ErrorState::kSuccess) return status;
    const std::string account = reply.getText("account");
    const std::string password = reply.getText("password");
    // Both texts are tested before either is stored, so a reply with an account but an empty
    // password leaves the profile as it was and reports -1.
    if (!isIdentity(account, "account") || !isIdentity(password, "password")) return kFailure;
    profile().setAccount(account);
    profile().setPassword(password);
    return status;
  });
}

// Creates the account on the server only. The profile is not touched, so a sign-in call still has
// to follow to obtain the player id and token.
int doRegisterImpl(RegistrationParams& params) {
  ServerRequest request{
      "register",
      {{"account", params.account()}, {"password", params.password()}, {"language", languageField()}},
      false};
  return runServerRequest(request, [](const JsonReply&, int status) { return status; });
}

// Signs in with an existing account. The reply supplies the player id and token that later calls
// need; the account and password used are not stored here.
int doLoginImpl(LoginByUuidParams& params) {
  // The caller passes the password itself and the digest is made here; passing a digest would hash
  // it twice.
  ServerRequest request{"login",
                        {{"account", params.account()},
                         {"password", MD5::hexDigest(params.password())},
                         {"channel", kob::JNIUtilities::getChannelId()},
                         {"version_code", kob::int_to_string(kob::JNIUtilities::getVersionCode())}},
                        false};
  return runServerRequest(request, [](const JsonReply& reply, int status) {
    if (status != ErrorState::kSuccess) return status;
    const std::string playerId = reply.getText("player_id");
    const std::string token = reply.getText("token");
    // An empty id or token turns a reply with status 0 into -1, and the profile keeps its previous
    // player.
    if (!isIdentity(playerId, "player id") || !isIdentity(token, "token")) return kFailure;
    profile().setPlayerId(playerId);
    profile().setToken(token);
    return status;
  });
}

// Copies a successful get_user_info reply into the profile, the owned props and the best score. It
// runs after a sign-in, because the score is filed under the player id the profile already holds.
void applyUserInfo(const JsonReply& reply) {
  PlayerState& player = profile();
  player.setNickName(reply.getText("name"));
  player.setHeadImage(reply.getInt("photo"));
  player.setMoney(reply.getInt("money"));
  player.setInviteCode(reply.getText("invite_code"));
  // Only ever switches the reward flag on: a reply with 0 leaves an earlier true in place.
  if (reply.getInt("has_remind") != 0) player.setIsReward(true);

  std::vector<int> propsIds;
  for (const JsonValue& item : reply.getArray("props")) propsIds.push_back(item.getInt("props_id"));
  // What follows depends on the set markOwned returns, not on the ids received, so a reply whose
  // props yield an empty set skips the scene reload and both character flags.
  const std::set<int> owned = ServerRecords::markOwned(propsIds);
  if (!owned.empty()) {
    GameInfo::shareGameInfo()->readSceneInfo();
    // The two characters are also flags of the running game, which reads
    // them from "User" only at start-up.
    if (owned.count(UserRecord::kLadyOwned) > 0) GameState::sharedGameState()->purchaseLady();
    // Tested on its own and not as an alternative to the lady, since one reply may bring both
    // characters.
    if (owned.count(UserRecord::kManOwned) > 0) GameState::sharedGameState()->purchaseMan();
  }

  // The id comes from the profile, not from the request's player_id, so the two should name the
  // same player. This step runs with or without props.
  ServerRecords::mergeBestScore(player.getPlayerId(), reply.getInt("score"));
}

int doGetUserInfoImpl(GetUserInfoParams& params) {
  ServerRequest request{"get_user_info", {{"player_id", params.playerId()}}};
  return runServerRequest(request, [](const JsonReply& reply, int status) {
    // The inner lambda borrows the reply by reference, so it has to run before this callback
    // returns and cannot be queued for later.
    return applyOnSuccess(status, [&] { applyUserInfo(reply); });
  });
}

// Signs in with a platform account. Unlike doLoginImpl, it also receives an account and password,
// and all four texts must be present before anything is stored.
int doDomainLoginImpl(DomainLoginParams& params) {
  // The field names are shifted against the accessors: domainName() travels as domain_type and
  // userName() as domain_name. Renaming either side to match the other would swap the values the
  // server gets.
  ServerRequest request{"domain_login",
                        {{"domain_user_id", params.domainUserId()},
                         {"domain_type", params.domainName()},
                         {"domain_name", params.userName()},
                         {"head_url", params.headUrl()},
                         {"language", languageField()},
                         {"invite_code", ""}},
                        false};
  return runServerRequest(request, [](const JsonReply& reply, int status) {
    if (status != ErrorState::kSuccess) return status;
    const std::string playerId = reply.getText("player_id");
    const std::string token = reply.getText("token");
    const std::string account = reply.getText("account");
    const std::string password = reply.getText("password");
    if (!isIdentity(playerId, "player id") || !isIdentity(token, "token") || !isIdentity(account, "account") ||
        !isIdentity(password, "password")) {
      return kFailure;
    }
    // The credentials first: the next start signs in with them, so a sign-in
    // that cannot keep them is no sign-in.
    if (!UserRecord::setCredentials(account, password)) {
      engine::log("==========domain_login: the platform account could not be stored==========");
      return kFailure;
    }
    // Reached only once the credentials are kept, so each failure above leaves the profile's
    // player id and token unchanged.
    profile().setPlayerId(playerId);
    profile().setToken(token);
    return status;
  });
}

// Sends the old and new credentials together and reports the status. Neither the profile nor the
// stored credentials are updated here; keeping the new ones is left to whoever handles the
// completion.
int doChangeAccountNameImpl(ChangeAccountNameParams& params) {
  // The last field makes a time-out of this call arrive as -98, so a completion that tests only
  // for kTimedOut, 28, does not recognise it.
  ServerRequest request{"change_account_name",
                        {{"old_account", params.oldAccount()},
                         {"new_account", params.newAccount()},
                         {"old_password", params.oldPassword()},
                         {"new_password", params.newPassword()},
                         {"player_id", params.playerId()},
                         {"name", params.name()}},
                        true,
                        ErrorState::kRoomTimedOut};
  return runServerRequest(request, [](const JsonReply&, int status) { return status; });
}

// The photo is sent as text although applyUserInfo reads it back as a number. The profile's head
// image is not changed here, even on success.
int doChangePhotoImpl(ChangePhotoParams& params) {
  ServerRequest request{"change_photo", {{"player_id", params.playerId()}, {"photo", params.photo()}}};
  return runServerRequest(request, [](const JsonReply&, int status) { return status; });
}

int doRecoverPasswordImpl(RecoverPasswordParams& params) {
  // This operation name carries a do_ prefix that the others lack; it is part of the request and
  // must stay.
  ServerRequest request{"do_recover_password", {{"email", params.email()}, {"language", languageField()}}};
  return runServerRequest(request, [](const JsonReply&, int status) { return status; });
}

int doSubmitInviteCodeImpl(SumbitInviteCodeParams& params) {
  // The player id is looked up when the request is built, not when the call is started, so a
  // sign-in in between would change whose id is sent.
  ServerRequest request{"submit_invite_code", {{"player_id", currentPlayerId()}, {"code", params.code()}}};
  return runServerRequest(request, [](const JsonReply&, int status) { return status; });
}

}  // namespace

// The operation takes no texts, hence the empty braces. The outcome reaches the target through the
// callback's ErrorState, not through the returned bool.
bool GameState::doGameInit(engine::Ref* target, ServerCallback callback) {
  return startCall<GameInitParams, doGameInitImpl>({}, target, callback);
}

// The texts are stored by position and read back by index, so the order in the braces must match
// the accessors of the parameter class.
bool GameState::doRegister(const std::string& account, const std::string& password, engine::Ref* target,
                           ServerCallback callback) {
  return startCall<RegistrationParams, doRegisterImpl>({account, password}, target, callback);
}

bool GameState::doLogin(const std::string& account, const std::string& password, engine::Ref* target,
                        ServerCallback callback) {
  return startCall<LoginByUuidParams, doLoginImpl>({account, password}, target, callback);
}

bool GameState::doGetUserInfo(const std::string& playerId, engine::Ref* target, ServerCallback callback) {
  return startCall<GetUserInfoParams, doGetUserInfoImpl>({playerId}, target, callback);
}

// All four texts have the same type, so swapping two of them still compiles and only shows in the
// request.
bool GameState::doDomainLogin(const std::string& domainUserId, const std::string& domainName,
                              const std::string& userName, const std::string& headUrl, engine::Ref* target,
                              ServerCallback callback) {
  return startCall<DomainLoginParams, doDomainLoginImpl>({domainUserId, domainName, userName, headUrl},
                                                         target, callback);
}

// The order is old before new, accounts before passwords, then player id and name; the braces must
// repeat it exactly.
bool GameState::doChangeAccountName(const std::string& oldAccount, const std::string& newAccount,
                                    const std::string& oldPassword, const std::string& newPassword,
                                    const std::string& playerId, const std::string& name, engine::Ref* target,
                                    ServerCallback callback) {
  return startCall<ChangeAccountNameParams, doChangeAccountNameImpl>(
      {oldAccount, newAccount, oldPassword, newPassword, playerId, name}, target, callback);
}

bool GameState::doChangePhoto(const std::string& playerId, const std::string& photo, engine::Ref* target,
                              ServerCallback callback) {
  return startCall<ChangePhotoParams, doChangePhotoImpl>({playerId, photo}, target, callback);
}

bool GameState::doRecoverPassword(const std::string& email, engine::Ref* target, ServerCallback callback) {
  return startCall<RecoverPasswordParams, doRecoverPasswordImpl>({email}, target, callback);
}

bool GameState::doSubmitInviteCode(const std::string& code, engine::Ref* target, ServerCallback callback) {
  return startCall<SumbitInviteCodeParams, doSubmitInviteCodeImpl>({code}, target, callback);
}
