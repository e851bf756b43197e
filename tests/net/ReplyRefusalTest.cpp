// Replies that parse as JSON objects but must not be used: the call fails
// with -1 and stores nothing; and fields of the wrong kind, which read as
// nothing rather than as their JSON text.
#include <gtest/gtest.h>

#include <string>

#include "CallFixture.h"

namespace nettest {
namespace {

// Wraps one game call in a lambda without captures. `target` and `callback` in the argument name
// the lambda's own parameters, and the commas inside the call's parentheses do not split the macro
// argument.
#define CALL(operation) \
  [](GameState& game, engine::Ref* target, GameState::ServerCallback callback) { return game.operation; }

// One row of the table. The name becomes part of the test's name, so it must be unique and hold
// only letters and digits.
struct RefusedReply {
  std::string name;
  CallStart start;
  std::string reply;
};

// GoogleTest finds this through the type's namespace and prints the name. Without it a failure
// would show the row's raw bytes.
void PrintTo(const RefusedReply& row, std::ostream* out) { *out << row.name; }

// The calls name player 17 while the sign-in replies carry 9, so a value taken from a reply can be
// told from one that was sent.
const CallStart kLogin = CALL(doLogin("guest17", "secret", target, callback));
const CallStart kGameInit = CALL(doGameInit(target, callback));
const CallStart kDomainLogin = CALL(doDomainLogin("wb-1", "weibo", "Wei", "http://img/w.png", target, callback));
const CallStart kUserInfo = CALL(doGetUserInfo("17", target, callback));
const CallStart kMoney = CALL(doGetUserMoney("17", target, callback));

std::vector<RefusedReply> refusedReplies() {
  // `signIn` has all a login reply needs, so in its row only the huge number is wrong. `platform`
  // lacks just the account, which its rows leave out or spoil.
  const std::string signIn = R"("player_id":"9","token":"tok-9")";
  const std::string platform = R"("player_id":"9","token":"tok-9","password":"pw-9")";
  return {
      // An empty identity would be stored.
      {"LoginWithoutToken", kLogin, R"({"status":0,"player_id":"9"})"},
      {"LoginWithoutPlayerId", kLogin, R"({"status":0,"token":"tok-9"})"},
      {"LoginWithAnObjectForThePlayerId", kLogin, R"({"status":0,"player_id":{"id":"9"},"token":"tok-9"})"},
      {"LoginWithAnEmptyObject", kLogin, "{}"},
      {"GameInitWithoutPassword", kGameInit, R"({"status":0,"account":"guest9"})"},
      {"GameInitWithAnArrayForTheAccount", kGameInit, R"({"status":0,"account":["g"],"password":"pw-9"})"},
      {"DomainLoginWithoutAccount", kDomainLogin, R"({"status":0,)" + platform + "}"},
      {"DomainLoginWithoutToken", kDomainLogin,
       R"({"status":0,"player_id":"9","account":"wb_9","password":"pw-9"})"},
      // The account cannot be kept in its record field.
      {"DomainLoginWithAnAccountTheRecordCannotHold", kDomainLogin,
       R"({"status":0,"account":"wb|9",)" + platform + "}"},
      // Texts that are no UTF-8 or hold a zero byte.
      {"TokenNotUtf8", kLogin, "{\"status\":0,\"player_id\":\"9\",\"token\":\"tok-\xff\"}"},
      {"TokenOverlongUtf8", kLogin, "{\"status\":0,\"player_id\":\"9\",\"token\":\"tok-\xc0\xaf\"}"},
      {"TokenWithAZeroByte", kLogin, R"({"status":0,"player_id":"9","token":"tok\u0000-9"})"},
      {"NameWithAZeroByte", kUserInfo, R"({"status":0,"name":"Ann\u0000","money":5})"},
      {"BadTextInAListElement", kUserInfo, "{\"status\":0,\"money\":5,\"props\":[{\"props_id\":12,\"x\":\"\xfe\"}]}"},
      {"MemberNameNotUtf8", kMoney, "{\"status\":0,\"num\":5,\"\xff\":1}"},
      // A status that is no integer.
      {"StatusText", kMoney, R"({"status":"abc","num":5})"},
      {"StatusNumericText", kMoney, R"({"status":"0","num":5})"},
      {"StatusArray", kMoney, R"({"status":[16],"num":5})"},
      {"StatusNull", kMoney, R"({"status":null,"num":5})"},
      {"StatusFraction", kMoney, R"({"status":0.9,"num":5})"},
      {"StatusObject", kMoney, R"({"status":{},"num":5})"},
      {"StatusBoolean", kMoney, R"({"status":false,"num":5})"},
      {"StatusBeyondTheIntRange", kMoney, R"({"status":4294967296,"num":5})"},
      // Numbers the game's ints cannot hold.
      {"MoneyBeyondTheIntRange", kMoney, R"({"status":0,"num":2147483648})"},
      {"MoneyBelowTheIntRange", kMoney, R"({"status":0,"num":-2147483649})"},
      {"MoneyBeyondInt64", kMoney, R"({"status":0,"num":99999999999999999999999})"},
      {"MoneyAsAHugeFraction", kMoney, R"({"status":0,"num":1e10})"},
      {"UserInfoMoneyBeyondTheIntRange", kUserInfo, R"({"status":0,"name":"Ann","money":3000000000})"},
      {"SignInWithAHugeNumberBeside", kLogin, R"({"status":0,)" + signIn + R"(,"n":-1e300})"},
  };
}

// WithParamInterface only adds the parameter. TestWithParam would bring in a second testing::Test
// base beside the one the fixture already has.
class ReplyRefusalTest : public ServerCallTest, public ::testing::WithParamInterface<RefusedReply> {};

TEST_P(ReplyRefusalTest, FailsTheCallAndStoresNothing) {
  const RefusedReply& row = GetParam();
  startAnswering(row.reply);
  // Taken after the server is set up and right before the call, so any difference found later
  // comes from the call itself.
  const Snapshot before = takeSnapshot();

  EXPECT_EQ(runCall(row.start), -1);

  EXPECT_EQ(changesBetween(before, takeSnapshot()), Snapshot());
  // "tok-9" and "pw-9" come from the replies: a refused reply must not leave its secrets in the
  // log either.
  expectNotLogged({"tok-9", "pw-9", kToken, kPassword});
}

INSTANTIATE_TEST_SUITE_P(Replies, ReplyRefusalTest, ::testing::ValuesIn(refusedReplies()),
                         [](const ::testing::TestParamInfo<RefusedReply>& info) { return info.param.name; });

using WrongKindTest = ServerCallTest;

// Unlike a status or number that is refused, a field of the wrong kind lets the call succeed with
// 0. The field is then stored as empty, or as 0 for the money.
TEST_F(WrongKindTest, ObjectsArraysAndBooleansReadAsNothing) {
  startAnswering(R"({"status":0,"name":{"first":"Ann"},"photo":[3],"money":true,"invite_code":false,)"
                 R"("has_remind":{"n":1}})");
  // The old values differ from "" and 0 on purpose: a field that did not change is missing from
  // `changes`, and at() would throw for it.
  game().getPlayerState()->setNickName("Old");
  game().getPlayerState()->setInviteCode("OLDCODE");
  game().getPlayerState()->setMoney(40);
  const Snapshot before = takeSnapshot();

  EXPECT_EQ(runCall(kUserInfo), 0);

  const Snapshot changes = changesBetween(before, takeSnapshot());
  EXPECT_EQ(changes.at("nickName"), "");
  EXPECT_EQ(changes.at("inviteCode"), "");
  // The 40 becomes 0, so true is not read as 1.
  EXPECT_EQ(changes.at("money"), "0");
  EXPECT_EQ(changes.count("isReward"), 0u) << "an object is no reward notice";
}

}  // namespace
}  // namespace nettest
