// The score, rank, price and purchase calls of GameState.
#include "net/JsonReply.h"
#include "net/ServerCall.h"
#include "net/ServerCallParams.h"
#include "persist/PlayerState.h"
#include "rules/GameState.h"

namespace {

/// Rows of a full rank page; a shorter page is the last.
constexpr std::size_t kFullRankPage = 25;

/// The server's "not enough money".
constexpr int kNotEnoughMoney = 16;

GameState& game() { return *GameState::sharedGameState(); }

// Sends four separate scores and passes the status on; the reply's other fields are not read.
int doUploadScoreImpl(UploadScoreParams& params) {
  ServerRequest request{"upload_score",
                        {{"player_id", params.playerId()},
                         {"day_score", params.dayScore()},
                         {"week_score", params.weekScore()},
                         {"month_score", params.monthScore()},
                         {"score", params.score()}}};
  return runServerRequest(request, [](const JsonReply&, int status) { return status; });
}

// Fetches one page of the ranking, storing the player's own rank first and then the rows in the
// order of the reply. On an error status it returns before storing anything.
int doGetRankImpl(GetRankParams& params) {
  ServerRequest request{"get_rank",
                        {{"player_id", params.playerId()},
                         {"page", params.page()},
                         {"num", params.rows()},
                         {"type", params.type()}}};
  return runServerRequest(request, [](const JsonReply& reply, int status) {
    if (status != ErrorState::kSuccess) return status;
    game().setPlayerRank(reply.getText("rank"));
    const std::vector<JsonValue> rows = reply.getArray("ranks");
    // One call per row; rows from earlier pages are not cleared here.
    for (const JsonValue& row : rows)
      game().setRankState(row.getInt("photo"), row.getText("name"), row.getText("score"));
    // With 25 rows the code is 0, with 24 or none it is 15, so a completion must take 15 as a
    // success too. A last page of exactly 25 gives 0, and the empty page after it gives 15. The
    // limit is fixed and ignores the requested row count: asking for 10 rows would give 15 on each
    // page. The casts keep the return type int, like status above.
    return rows.size() < kFullRankPage ? static_cast<int>(ErrorState::kLastRankPage)
                                       : static_cast<int>(ErrorState::kSuccess);
  });
}

int doCheckItemInfoImpl(CheckItemInfoParams& params) {
  ServerRequest request{"check_item_info_5", {{"platform", params.platform()}}};
  return runServerRequest(request, [](const JsonReply& reply, int status) {
    // Prices are written only on success, one item at a time; items absent from the list are not
    // touched here.
    return applyOnSuccess(status, [&] {
      for (const JsonValue& item : reply.getArray("info")) {
        game().setItemPrice(item.getInt("id"), item.getInt("gold"),
                            static_cast<float>(item.getNumber("price")));
      }
    });
  });
}

int doGetUserMoneyImpl(GetUserMoneyParams& params) {
  ServerRequest request{"get_user_money", {{"player_id", params.playerId()}}};
  return runServerRequest(request, [](const JsonReply& reply, int status) {
    // The server's number replaces the local money instead of being added to it. The field is num
    // here, but money in the get_user_info reply.
    return applyOnSuccess(status, [&] { game().getPlayerState()->setMoney(reply.getInt("num")); });
  });
}

// Needs no player: the request has no fields of its own.
int doCheckPropsInfoImpl(CheckPropsInfoParams&) {
  ServerRequest request{"check_props_info", {}};
  return runServerRequest(request, [](const JsonReply& reply, int status) {
    return applyOnSuccess(status, [&] {
      for (const JsonValue& item : reply.getArray("info")) {
        // The gold price is read and passed on as text here, while doCheckItemInfoImpl handles
        // gold as an int.
        game().setPropsGoldPrice(item.getInt("id"), item.getText("gold"));
      }
    });
  });
}

// Buys a prop for the player on the server. Neither the prop nor the reduced money is applied
// locally here.
int doPurchasePropsImpl(PurchasePropsParams& params) {
  ServerRequest request{"purchase_props", {{"player_id", params.playerId()}, {"id", params.propsId()}}};
  return runServerRequest(request, [](const JsonReply&, int status) {
    if (status == ErrorState::kSuccess) game().setPurchaseState(true);
    // Only 0 and 16 write the purchase state. With another code, such as a time-out after an
    // earlier purchase, the old true remains, so the completion must look at the code before it
    // trusts the state.
    if (status == kNotEnoughMoney) game().setPurchaseState(false);
    return status;
  });
}

}  // namespace

// The scores run from day to week to month to the score itself; all are texts, so a wrong order
// still compiles.
bool GameState::doUploadScore(const std::string& playerId, const std::string& dayScore,
                              const std::string& weekScore, const std::string& monthScore,
                              const std::string& score, engine::Ref* target, ServerCallback callback) {
  return startCall<UploadScoreParams, doUploadScoreImpl>({playerId, dayScore, weekScore, monthScore, score},
                                                         target, callback);
}

// The type comes before the page and rows here, unlike in the request, where the fields are
// matched by name.
bool GameState::doGetRank(const std::string& playerId, const std::string& type, const std::string& page,
                          const std::string& rows, engine::Ref* target, ServerCallback callback) {
  return startCall<GetRankParams, doGetRankImpl>({playerId, type, page, rows}, target, callback);
}

bool GameState::doCheckItemInfo(const std::string& platform, engine::Ref* target, ServerCallback callback) {
  return startCall<CheckItemInfoParams, doCheckItemInfoImpl>({platform}, target, callback);
}

bool GameState::doGetUserMoney(const std::string& playerId, engine::Ref* target, ServerCallback callback) {
  return startCall<GetUserMoneyParams, doGetUserMoneyImpl>({playerId}, target, callback);
}

bool GameState::doCheckPropsInfo(engine::Ref* target, ServerCallback callback) {
  return startCall<CheckPropsInfoParams, doCheckPropsInfoImpl>({}, target, callback);
}

// Both ids are passed as text, the player first.
bool GameState::doPurchaseProps(const std::string& playerId, const std::string& propsId, engine::Ref* target,
                                ServerCallback callback) {
  return startCall<PurchasePropsParams, doPurchasePropsImpl>({playerId, propsId}, target, callback);
}
