// The social-platform binding calls of GameState.
#include "net/JsonReply.h"
#include "net/PlatformDomains.h"
#include "net/ServerCall.h"
#include "net/ServerCallParams.h"
#include "persist/PlayerState.h"
#include "rules/GameState.h"

namespace {

// Fetches, adds and removes a player's bindings to social platforms on the server and mirrors the
// result in the local profile. Each public method packs its arguments into a parameter object and
// hands it to a worker thread through startCall. The matching Impl function runs there, builds the
// request and blocks in runServerRequest. Its reply handler runs with the shared state locked and
// touches the profile only when the status is 0.
PlayerState& profile() { return *GameState::sharedGameState()->getPlayerState(); }

int doGetUserSnsImpl(GetUserSnsParams& params) {
  ServerRequest request{"get_user_sns", {{"player_id", params.playerId()}}};
  return runServerRequest(request, [](const JsonReply& reply, int status) {
    return applyOnSuccess(status, [&] {
      // The loop only sets entries, so a missing or non-array "domain" leaves the profile as it
      // was.
      for (const JsonValue& domain : reply.getArray("domain")) {
        profile().setSnsState(PlatformDomains::platformOf(domain.getText("domain_type"), 0),
                              domain.getText("domain_name"), domain.getText("domain_user_id"),
                              domain.getText("head_url"));
      }
    });
  });
}

int doBindSnsImpl(BindSnsParams& params) {
  ServerRequest request{"binding_sns",
                        {{"player_id", params.playerId()},
                         {"domain_user_id", params.domainUserId()},
                         {"head_url", params.headUrl()},
                         {"domain_name", params.userName()},
                         {"domain_type", params.domainName()}}};
  // The reply body is not read: the values that were sent are the ones stored. Capturing params by
  // reference works because runServerRequest calls the handler before it returns.
  return runServerRequest(request, [&params](const JsonReply&, int status) {
    return applyOnSuccess(status, [&] {
      // A name the table does not list is kept under 999, so it cannot land on a listed platform
      // such as "fb", which is 0.
      profile().setSnsState(
          PlatformDomains::platformOf(params.domainName(), PlatformDomains::kUnknownBinding),
          params.userName(), params.domainUserId(), params.headUrl());
    });
  });
}

int doCancelBindingSnsImpl(CancelBindingSnsParams& params) {
  ServerRequest request{"cancel_binding",
                        {{"player_id", params.playerId()}, {"domain_type", params.domainName()}}};
  return runServerRequest(request, [&params](const JsonReply&, int status) {
    // The local binding goes only once the server has answered with status 0; after a time-out or
    // another failure it stays.
    return applyOnSuccess(
        status, [&] { profile().deleteSnsState(PlatformDomains::platformOf(params.domainName(), 0)); });
  });
}

}  // namespace

bool GameState::doGetUserSns(const std::string& playerId, engine::Ref* target, ServerCallback callback) {
  return startCall<GetUserSnsParams, doGetUserSnsImpl>({playerId}, target, callback);
}

bool GameState::doBindSns(const std::string& playerId, const std::string& domainUserId,
                          const std::string& headUrl, const std::string& userName,
                          const std::string& domainName, engine::Ref* target, ServerCallback callback) {
  // The texts are matched by position and all five are strings, so a swapped pair would still
  // compile.
  return startCall<BindSnsParams, doBindSnsImpl>({playerId, domainUserId, headUrl, userName, domainName},
                                                 target, callback);
}

bool GameState::doCancelBindingSns(const std::string& playerId, const std::string& domainName,
                                   engine::Ref* target, ServerCallback callback) {
  return startCall<CancelBindingSnsParams, doCancelBindingSnsImpl>({playerId, domainName}, target, callback);
}
