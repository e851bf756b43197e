// One row per server call (and per reply that a call treats apart): what the
// server received, what it answered, what changed in the profile, the
// records and the tables, and the code the screen gets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CallFixture.h"
#include "data/GameInfo.h"
#include "net/BattleState.h"
#include "persist/PlayerState.h"
#include "persist/UserRecord.h"

namespace nettest {
namespace {

// The operation's bool, whether the call started, becomes the result that runCall checks. Commas
// between the operation's arguments are harmless to the macro, because they stand inside its
// parentheses.
#define CALL(operation) \
  [](GameState& game, engine::Ref* target, GameState::ServerCallback callback) { return game.operation; }

// A row is filled by position, so the order of the fields matters. The last two have defaults and
// can be left out, but a row with secrets and no setup must still write an empty {} in between.
struct CallCase {
  // Becomes part of the test's name, so it has to be unique and made of letters, digits or
  // underscores.
  std::string name;
  CallStart start;
  // Serves twice: as the request's path after "/", and as the first part of the checksum text. It
  // can differ from the game's method name, as "check_item_info_5" does for doCheckItemInfo.
  std::string method;
  ReceivedFields sent;  ///< without "cs"
  // False for the calls that make or sign in a player: game_init, register, login and
  // domain_login. Their checksum is computed with an empty token, although the fixture has already
  // set one.
  bool signedWithToken;
  // Sent with HTTP 200 in every row; a refusal is told only by the status inside the JSON.
  std::string reply;
  // Often the reply's status, but not always: battle_match with status 9 and z 0 gives 0, a
  // successful rank page of 24 rows gives 15, and the ready, skill and check calls of a battle
  // give -1 on status 0.
  int code;
  // Only what differs afterwards, with its new value, or "<gone>" for a deleted entry. A value
  // written again unchanged does not appear, so an empty list means that nothing differs, not that
  // nothing was written.
  Snapshot changes;
  // Runs before the first snapshot, so what it prepares never counts as a change made by the call.
  std::function<void(GameState&)> setup = {};
  std::vector<std::string> secrets = {};  ///< texts of the reply that must stay out of the log
};

/// A level record as the game writes it first, with `best` as its best score.
std::string levelRecordWithBest(int best) {
  // Only the first field varies. The loops add 41, 6 and 15 fields, which makes 63 in all; a
  // get_user_info that raises the best must leave the other 62 at these values.
  std::string record = std::to_string(best);
  for (int i = 0; i < 41; ++i) record += "|0";
  for (int i = 0; i < 6; ++i) record += "|5";
  for (int i = 0; i < 15; ++i) record += "|-1";
  return record;
}

/// A get_rank reply with `rows` rows, and the rows it appends.
std::string rankReply(int rows) {
  std::string ranks;
  for (int i = 0; i < rows; ++i) {
    // Row 0 has photo 1, name "p0" and score "1000"; row 24 has photo 24 % 6 + 1 = 1, name "p24"
    // and score "976". The photo is a JSON number and the score a string, so the client's reading
    // of both kinds is covered.
    ranks += std::string(i == 0 ? "" : ",") + R"({"photo":)" + std::to_string(i % 6 + 1) + R"(,"name":"p)" +
             std::to_string(i) + R"(","score":")" + std::to_string(1000 - i) + R"("})";
  }
  // The player's own rank stands outside the list and is expected even when the page is short. The
  // number of rows alone decides the code: with 25 asked for, 25 rows give 0 and 24 give 15.
  return R"({"status":0,"rank":"3","ranks":[)" + ranks + "]}";
}
std::string rankRows(int rows) {
  std::string text;
  for (int i = 0; i < rows; ++i) {
    // Has to use the same formulas as rankReply, since the table is compared as one text. The
    // separator goes only between rows, so a row that puts these behind an existing one adds its
    // own ";".
    text += (i == 0 ? "" : ";") + rankRow(i % 6 + 1, "p" + std::to_string(i), std::to_string(1000 - i));
  }
  return text;
}

// Prepares the two values that get_user_info compares with its reply: whose best score is stored,
// and how high it is. Player 17 is the one signed in, so "17" stands for the same player and "5"
// for another.
void ownerAndBest(const char* owner, int best) {
  setUserField(UserRecord::kBestScorePlayer, owner);
  storeRecord("Level2", levelRecordWithBest(best));
}

// Login sends this digest, while register sends the password as typed.
const std::string kPasswordDigest = "5eb65d433a752f20d1da4eb86c784c8a";  // MD5 of "secret"

// The get_user_info rows differ mainly in how the best score is merged. With owner "17", a reply
// of 900 replaces 500 but leaves 1000 alone. With owner "5", 900 replaces even 1000, and field 20
// of the record becomes "17". A reply without a score is merged as 0, which still writes the owner
// and a whole level record where none was stored.
std::vector<CallCase> callCases() {
  // A binding is kept as name, user id and picture address, in that order, though the call takes
  // the id first. Both binding rows expect this text and differ only in the number it is stored
  // under: 0 for "fb", 999 for the unknown "gree".
  const std::string facebook = "Ann F,fb-1,http://img/f.png";
  // Props 12 and 17 set the fields of those numbers in the record and the owned flags 1 and 6, so
  // the flag is the prop's number less 11; 0, 9, 19 and 20 change nothing. In the battle rows the
  // match status decides about the room: battle_match stores its status even when refused, but
  // keeps the room "r5" on 9 and not on 42. The skill call takes the reply's room over when the
  // stored status is 0 and ignores it when that is 9; the check call is tried with 0 only.
  return {
      {"GameInitMakesAGuest",
       CALL(doGameInit(target, callback)),
       "game_init",
       {{"language", "1"}, {"channel", "desktop"}, {"version_code", "1"}},
       false,
       R"({"status":0,"account":"guest42","password":"pw-42"})",
       0,
       {{"account", "guest42"}, {"password", "pw-42"}},
       {},
       {"pw-42"}},
      {"RegisterSendsThePasswordAndChineseAsTwo",
       CALL(doRegister("a@b.cn", "secret", target, callback)),
       "register",
       {{"account", "a@b.cn"}, {"password", "secret"}, {"language", "2"}},
       false,
       R"({"status":0,"player_id":"99"})",
       0,
       {},
       [](GameState&) { GameInfo::shareGameInfo()->setLanguage(1); }},
      {"LoginSendsTheDigestAndSignsIn",
       CALL(doLogin("guest17", "secret", target, callback)),
       "login",
       {{"account", "guest17"}, {"password", kPasswordDigest}, {"channel", "desktop"}, {"version_code", "1"}},
       false,
       R"({"status":0,"player_id":"18","token":"tok-18"})",
       0,
       {{"playerId", "18"}, {"token", "tok-18"}},
       {},
       {"tok-18", "secret"}},
      {"LoginRefusedChangesNothing",
       CALL(doLogin("guest17", "secret", target, callback)),
       "login",
       {{"account", "guest17"}, {"password", kPasswordDigest}, {"channel", "desktop"}, {"version_code", "1"}},
       false,
       R"({"status":1,"player_id":"18","token":"tok-18"})",
       1,
       {}},
      {"UserInfoFillsTheProfileMarksItemsAndRaisesTheBest",
       CALL(doGetUserInfo("17", target, callback)),
       "get_user_info",
       {{"player_id", "17"}},
       true,
       R"({"status":0,"name":"Ann","photo":3,"money":250,"invite_code":"INV7","has_remind":2,)"
       R"("props":[{"props_id":12},{"props_id":17}],"score":900})",
       0,
       {{"nickName", "Ann"},
        {"headImage", "3"},
        {"money", "250"},
        {"inviteCode", "INV7"},
        {"isReward", "1"},
        {"User.12", "1"},
        {"User.17", "1"},
        {"owned.1", "1"},
        {"owned.6", "1"},
        {"ladyBought", "1"},
        {"Level2", levelRecordWithBest(900)}},
       [](GameState&) { ownerAndBest("17", 500); }},
      {"UserInfoKeepsAHigherBestOfTheSamePlayer",
       CALL(doGetUserInfo("17", target, callback)),
       "get_user_info",
       {{"player_id", "17"}},
       true,
       R"({"status":0,"name":"Bo","photo":2,"money":5,"invite_code":"I","has_remind":0,"score":900})",
       0,
       {{"nickName", "Bo"}, {"headImage", "2"}, {"money", "5"}, {"inviteCode", "I"}},
       [](GameState&) { ownerAndBest("17", 1000); }},
      {"UserInfoOfAnotherPlayerTakesTheBestAsItIs",
       CALL(doGetUserInfo("17", target, callback)),
       "get_user_info",
       {{"player_id", "17"}},
       true,
       R"({"status":0,"photo":1,"score":900})",
       0,
       {{"User.20", "17"}, {"Level2", levelRecordWithBest(900)}},
       [](GameState&) { ownerAndBest("5", 1000); }},
      {"UserInfoWithOnlyAStatusStillMergesTheBest",
       CALL(doGetUserInfo("17", target, callback)),
       "get_user_info",
       {{"player_id", "17"}},
       true,
       R"({"status":0})",
       0,
       {{"headImage", "0"}, {"User.20", "17"}, {"Level2", levelRecordWithBest(0)}}},
      {"UserInfoIgnoresPropsThatAreNoOwnedFlags",
       CALL(doGetUserInfo("17", target, callback)),
       "get_user_info",
       {{"player_id", "17"}},
       true,
       R"({"status":0,"photo":1,"props":[{"props_id":9},{"props_id":20},{"props_id":0},{"props_id":19}]})",
       0,
       {},
       [](GameState&) { ownerAndBest("17", 0); }},
      {"UserInfoRefusedChangesNothing",
       CALL(doGetUserInfo("17", target, callback)),
       "get_user_info",
       {{"player_id", "17"}},
       true,
       R"({"status":27,"name":"Ann","props":[{"props_id":12}],"score":9})",
       27,
       {}},
      {"DomainLoginSignsInAndSavesTheAccount",
       CALL(doDomainLogin("wb-1", "weibo", "Wei Name", "http://img/w.png", target, callback)),
       "domain_login",
       {{"domain_user_id", "wb-1"},
        {"domain_type", "weibo"},
        {"domain_name", "Wei Name"},
        {"head_url", "http://img/w.png"},
        {"language", "1"},
        {"invite_code", ""}},
       false,
       R"({"status":0,"player_id":"31","token":"tok-31","account":"wb_31","password":"pw-wb"})",
       0,
       {{"playerId", "31"}, {"token", "tok-31"}, {"User.8", "wb_31"}, {"User.password", "pw-wb"}},
       {},
       {"tok-31", "pw-wb"}},
      {"UserSnsStoresEachBindingUnknownNamesAsZero",
       CALL(doGetUserSns("17", target, callback)),
       "get_user_sns",
       {{"player_id", "17"}},
       true,
       R"({"status":0,"domain":[{"domain_type":"kaixin","domain_name":"K","domain_user_id":"k1","head_url":"u1"},)"
       R"({"domain_type":"gree","domain_name":"G","domain_user_id":"g1","head_url":"u2"}]})",
       0,
       {{"sns.5", "K,k1,u1"}, {"sns.0", "G,g1,u2"}}},
      {"BindSnsStoresTheRequestsBinding",
       CALL(doBindSns("17", "fb-1", "http://img/f.png", "Ann F", "fb", target, callback)),
       "binding_sns",
       {{"player_id", "17"},
        {"domain_user_id", "fb-1"},
        {"head_url", "http://img/f.png"},
        {"domain_name", "Ann F"},
        {"domain_type", "fb"}},
       true,
       R"({"status":0})",
       0,
       {{"sns.0", facebook}}},
      {"BindSnsOfAnUnknownNameGoesUnder999",
       CALL(doBindSns("17", "fb-1", "http://img/f.png", "Ann F", "gree", target, callback)),
       "binding_sns",
       {{"player_id", "17"},
        {"domain_user_id", "fb-1"},
        {"head_url", "http://img/f.png"},
        {"domain_name", "Ann F"},
        {"domain_type", "gree"}},
       true,
       R"({"status":0})",
       0,
       {{"sns.999", facebook}}},
      {"CancelBindingDeletesIt",
       CALL(doCancelBindingSns("17", "mixi", target, callback)),
       "cancel_binding",
       {{"player_id", "17"}, {"domain_type", "mixi"}},
       true,
       R"({"status":0})",
       0,
       {{"sns.6", "<gone>"}},
       [](GameState& game) {
         // "mixi" is platform 6. The second binding, on platform 0, is there to show that only the
         // named one is deleted.
         game.getPlayerState()->setSnsState(6, "M", "m1", "u");
         game.getPlayerState()->setSnsState(0, "F", "f1", "u");
       }},
      {"CancelBindingOfAnUnknownNameDeletesPlatformZero",
       CALL(doCancelBindingSns("17", "qq", target, callback)),
       "cancel_binding",
       {{"player_id", "17"}, {"domain_type", "qq"}},
       true,
       R"({"status":0})",
       0,
       {{"sns.0", "<gone>"}},
       [](GameState& game) {
         // The same two bindings as in the row before, but "qq" matches no known name and falls
         // back to platform 0, so here it is 6 that must survive.
         game.getPlayerState()->setSnsState(6, "M", "m1", "u");
         game.getPlayerState()->setSnsState(0, "F", "f1", "u");
       }},
      {"ChangeAccountNamePassesTheStatusOn",
       CALL(doChangeAccountName("guest17", "ann@b.cn", "pw-17", "new secret", "17", "Ann", target, callback)),
       "change_account_name",
       {{"old_account", "guest17"},
        {"new_account", "ann@b.cn"},
        {"old_password", "pw-17"},
        {"new_password", "new secret"},
        {"player_id", "17"},
        {"name", "Ann"}},
       true,
       R"({"status":17})",
       17,
       {},
       {},
       {"new secret"}},
      {"ChangePhoto",
       CALL(doChangePhoto("17", "4", target, callback)),
       "change_photo",
       {{"player_id", "17"}, {"photo", "4"}},
       true,
       R"({"status":0})",
       0,
       {}},
      {"RecoverPasswordIsSignedWithTheToken",
       CALL(doRecoverPassword("ann@b.cn", target, callback)),
       "do_recover_password",
       {{"email", "ann@b.cn"}, {"language", "1"}},
       true,
       R"({"status":19})",
       19,
       {}},
      {"InviteCodeSendsTheProfilesPlayer",
       CALL(doSubmitInviteCode("ABC", target, callback)),
       "submit_invite_code",
       {{"player_id", "17"}, {"code", "ABC"}},
       true,
       R"({"status":21})",
       21,
       {}},
      {"UploadScore",
       CALL(doUploadScore("17", "1", "22", "333", "4444", target, callback)),
       "upload_score",
       {{"player_id", "17"},
        {"day_score", "1"},
        {"week_score", "22"},
        {"month_score", "333"},
        {"score", "4444"}},
       true,
       R"({"status":0})",
       0,
       {}},
      {"FullRankPageAppendsItsRows",
       CALL(doGetRank("17", "4", "2", "25", target, callback)),
       "get_rank",
       {{"player_id", "17"}, {"type", "4"}, {"page", "2"}, {"num", "25"}},
       true,
       rankReply(25),
       0,
       {{"rank.player", "3"}, {"rank.rows", rankRow(2, "old", "7") + ";" + rankRows(25)}},
       [](GameState& game) { game.setRankState(2, "old", "7"); }},
      {"ShortRankPageIsTheLast",
       CALL(doGetRank("17", "1", "1", "25", target, callback)),
       "get_rank",
       {{"player_id", "17"}, {"type", "1"}, {"page", "1"}, {"num", "25"}},
       true,
       rankReply(24),
       15,
       {{"rank.player", "3"}, {"rank.rows", rankRows(24)}}},
      {"RankRefusedPassesTheStatusOn",
       CALL(doGetRank("17", "1", "1", "25", target, callback)),
       "get_rank",
       {{"player_id", "17"}, {"type", "1"}, {"page", "1"}, {"num", "25"}},
       true,
       R"({"status":40,"ranks":[]})",
       40,
       {}},
      {"ItemInfoFillsTheBankPrices",
       CALL(doCheckItemInfo("0", target, callback)),
       "check_item_info_5",
       {{"platform", "0"}},
       true,
       R"({"status":0,"info":[{"id":1,"gold":100,"price":6},{"id":11,"gold":120,"price":0.99}]})",
       0,
       {{"itemPrice.1", "100/6.00"}, {"itemPrice.11", "120/0.99"}}},
      {"UserMoney",
       CALL(doGetUserMoney("17", target, callback)),
       "get_user_money",
       {{"player_id", "17"}},
       true,
       R"({"status":0,"num":321})",
       0,
       {{"money", "321"}}},
      {"PropsInfoSendsAnEmptyBody",
       CALL(doCheckPropsInfo(target, callback)),
       "check_props_info",
       {},
       true,
       R"({"status":0,"info":[{"id":1,"gold":"50"},{"id":2,"gold":80}]})",
       0,
       {{"propsPrice.1", "50"}, {"propsPrice.2", "80"}}},
      {"PurchaseSetsThePurchaseFlag",
       CALL(doPurchaseProps("17", "3", target, callback)),
       "purchase_props",
       {{"player_id", "17"}, {"id", "3"}},
       true,
       R"({"status":0,"money":10})",
       0,
       {{"purchaseState", "1"}}},
      {"PurchaseWithoutMoneyClearsIt",
       CALL(doPurchaseProps("17", "3", target, callback)),
       "purchase_props",
       {{"player_id", "17"}, {"id", "3"}},
       true,
       R"({"status":16})",
       16,
       {{"purchaseState", "0"}},
       [](GameState& game) { game.setPurchaseState(true); }},
      {"BattleReadyAlwaysGivesMinusOne",
       CALL(doUserBattleReady("17", "Ann", target, callback)),
       "user_battle_ready",
       {{"player_id", "17"}, {"name", "Ann"}},
       true,
       R"({"status":0})",
       -1,
       {}},
      {"BattleMatchWaitingKeepsTheRoom",
       CALL(doBattleMatch("17", target, callback)),
       "battle_match",
       {{"player_id", "17"}},
       true,
       R"({"status":9,"room_id":"r5","z":0})",
       0,
       {{"battle.matchStatus", "9"}, {"battle.roomId", "r5"}}},
      {"BattleMatchRefusedGivesZ",
       CALL(doBattleMatch("17", target, callback)),
       "battle_match",
       {{"player_id", "17"}},
       true,
       R"({"status":42,"room_id":"r5","z":42})",
       42,
       {{"battle.matchStatus", "42"}}},
      {"BattleSkillOnceMatchedKeepsTheRoom",
       CALL(doBattleUpdateSkill("17", "r5", "3", target, callback)),
       "battle_update_skill",
       {{"player_id", "17"}, {"room_id", "r5"}, {"skill", "3"}},
       true,
       R"({"status":0,"room_id":"r6"})",
       -1,
       {{"battle.roomId", "r6"}},
       [](GameState&) { BattleState::setMatchStatus(0); }},
      {"BattleSkillBeforeAMatchKeepsNoRoom",
       CALL(doBattleUpdateSkill("17", "r5", "3", target, callback)),
       "battle_update_skill",
       {{"player_id", "17"}, {"room_id", "r5"}, {"skill", "3"}},
       true,
       R"({"status":0,"room_id":"r6"})",
       -1,
       {},
       [](GameState&) { BattleState::setMatchStatus(9); }},
      {"CheckBattleOnceMatchedKeepsTheRoom",
       CALL(doUserCheckBattle("17", "r5", "12", target, callback)),
       "user_check_battle",
       {{"player_id", "17"}, {"room_id", "r5"}, {"grid_num", "12"}},
       true,
       R"({"status":0,"room_id":"r7","grid_num":4})",
       -1,
       {{"battle.roomId", "r7"}},
       [](GameState&) { BattleState::setMatchStatus(0); }},
  };
}

// Test names and failure messages show the row's name.
void PrintTo(const CallCase& row, std::ostream* out) { *out << row.name; }

// Adds nothing to the fixture but the row, so every row starts from the state that SetUp leaves.
class CallTableTest : public ServerCallTest, public ::testing::WithParamInterface<CallCase> {};

TEST_P(CallTableTest, ServerReceivesTheFieldsAndTheReplyHasItsEffects) {
  const CallCase& row = GetParam();
  // Comes after SetUp's resets, which would wipe it, and before the snapshot. A row without a
  // setup holds an empty function, and calling that would throw.
  if (row.setup) row.setup(game());
  startAnswering(row.reply);
  const Snapshot before = takeSnapshot();

  // Returns only when the call has released its target, so the second snapshot is not taken while
  // the completion is still running.
  EXPECT_EQ(runCall(row.start), row.code);

  EXPECT_EQ(changesBetween(before, takeSnapshot()), row.changes);
  const std::optional<HttpRequest> request = m_server->lastRequest();
  // Stops the test here when no request arrived, because the lines below read through the
  // optional.
  ASSERT_TRUE(request);
  EXPECT_EQ(request->target, "/" + row.method);
  // A copy that can be changed, since the checksum is taken out of it below.
  ReceivedFields received = receivedFields();
  // A call without fields sends no "cs" either, so there is nothing to compute and the row's
  // signedWithToken has no effect.
  if (row.sent.empty()) {
    EXPECT_EQ(request->body, "") << "no fields, no checksum";
  } else {
    // Computed over the fields that arrived, not those the row expects, so a wrong field shows up
    // in the comparison below and not as a wrong checksum as well. A missing "cs" is read as an
    // empty text and fails the comparison.
    EXPECT_EQ(received["cs"], expectedChecksum(row.method, received, row.signedWithToken ? kToken : ""));
    received.erase("cs");
    // Compares the whole map, so a field too many fails just as a missing or wrong one does.
    EXPECT_EQ(received, row.sent);
  }

  std::vector<std::string> secrets = row.secrets;
  // The whole reply and the whole body are found only if they were logged in one piece. The row's
  // own secrets catch a line that holds just a part, such as the new token. An empty body is
  // skipped by expectNotLogged.
  secrets.insert(secrets.end(), {row.reply, request->body, kToken, kPassword});
  expectNotLogged(secrets);
}

// ValuesIn copies the rows, so the vector may be a temporary. A new row in callCases becomes a
// test of its own without any change here.
INSTANTIATE_TEST_SUITE_P(EveryCall, CallTableTest, ::testing::ValuesIn(callCases()),
                         [](const ::testing::TestParamInfo<CallCase>& info) { return info.param.name; });

}  // namespace
}  // namespace nettest
