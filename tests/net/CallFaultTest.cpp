// Server calls against loopback servers that fail in one way each: the code
// the screen gets, and a profile, records and tables left as they were.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "CallFixture.h"
#include "CallRecorder.h"
#include "faults/FaultServers.h"
#include "persist/UserRecord.h"

namespace nettest {
namespace {

// Makes a CallStart of one game call. The names `target` and `callback` in the operation are the
// lambda's own parameters; since the lambda captures nothing, the other arguments cannot name
// local variables.
#define CALL(operation) \
  [](GameState& game, engine::Ref* target, GameState::ServerCallback callback) { return game.operation; }

/// Calls whose success would change the profile and the records.
const std::vector<CallStart>& callsThatChangeThings() {
  // Static, because the caller loops over the returned reference after this function has ended.
  static const std::vector<CallStart> calls = {
      CALL(doLogin("guest17", "secret", target, callback)),
      CALL(doGetUserMoney("17", target, callback)),
      CALL(doGetUserInfo("17", target, callback)),
      CALL(doDomainLogin("wb-1", "weibo", "Wei", "http://img/w.png", target, callback)),
  };
  return calls;
}

/// Calls with nothing to change when the reply names nothing.
const std::vector<CallStart>& callsWithOnlyLists() {
  static const std::vector<CallStart> calls = {
      CALL(doCheckPropsInfo(target, callback)),
      CALL(doGetUserSns("17", target, callback)),
      CALL(doCheckItemInfo("0", target, callback)),
  };
  return calls;
}

struct FaultCase {
  std::string name;
  // A function rather than a finished responder, so each test builds its own.
  LoopbackServer::Responder (*server)();
  const std::vector<CallStart>& (*calls)();
  // The one code that every call of the row must give.
  int code;
};

// Test names and failure messages show the row's name.
void PrintTo(const FaultCase& row, std::ostream* out) { *out << row.name; }

// WithParamInterface adds only the parameter, since the fixture already gets its test base from
// ServerCallTest.
class CallFaultTest : public ServerCallTest, public ::testing::WithParamInterface<FaultCase> {
 protected:
  void SetUp() override {
    ServerCallTest::SetUp();
    // A best score that a successful get_user_info would replace.
    setUserField(UserRecord::kBestScorePlayer, "17");
    storeRecord("Level2", "500");
  }
};

TEST_P(CallFaultTest, GivesTheCodeAndChangesNothing) {
  const FaultCase& fault = GetParam();
  startServer(fault.server());
  const Snapshot before = takeSnapshot();

  // One server takes the calls in turn, as runCall waits for each to end. A wrong code does not
  // keep the later calls from running.
  for (const CallStart& call : fault.calls()) EXPECT_EQ(runCall(call), fault.code);

  EXPECT_EQ(changesBetween(before, takeSnapshot()), Snapshot());
  // "player_id" is a field name of the request, so logging a whole form body fails here too.
  expectNotLogged({"tok-99", "player_id", kToken, kPassword});
}

// An empty object counts as success with code 0, so that row takes the calls that then have
// nothing to write. The other four faults give -1.
INSTANTIATE_TEST_SUITE_P(
    Faults, CallFaultTest,
    ::testing::Values(FaultCase{"ClosedMidReply", faults::closesMidReply, callsThatChangeThings, -1},
                      FaultCase{"Http500", faults::answersHttp500, callsThatChangeThings, -1},
                      FaultCase{"NotJson", faults::answersNotJson, callsThatChangeThings, -1},
                      FaultCase{"OversizedReply", faults::answersOversized, callsThatChangeThings, -1},
                      FaultCase{"EmptyObject", faults::answersEmptyObject, callsWithOnlyLists, 0}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return info.param.name; });

using CallTimeOutTest = ServerCallTest;

// The three ten-second cases run at once, so the test takes ten seconds.
TEST_F(CallTimeOutTest, SilentAndTricklingServersTimeOutAfterTenSeconds) {
  const LoopbackServer::Responder silent = faults::neverAnswers();
  const LoopbackServer::Responder trickle = faults::tricklesOneBytePerSecond();
  // Concurrent, because three requests are open together and two of them never get an answer.
  startServer(
      [&](LoopbackConnection& connection) {
        (connection.request().target == "/get_user_money" ? trickle : silent)(connection);
      },
      /*concurrent=*/true);
  const Snapshot before = takeSnapshot();

  struct TimedCall {
    CallStart start;
    int code;
  };
  // The same silence reaches the screen as 28 from doLogin but as -98 from doChangeAccountName.
  const std::vector<TimedCall> calls = {
      {CALL(doLogin("guest17", "secret", target, callback)), 28},
      {CALL(doChangeAccountName("guest17", "ann@b.cn", "pw-17", "pw-new", "17", "Ann", target, callback)),
       -98},
      {CALL(doGetUserMoney("17", target, callback)), 28},
  };
  // Sized at once, since a RecorderHandle can be neither copied nor moved.
  std::vector<RecorderHandle> recorders(calls.size());
  const auto start = std::chrono::steady_clock::now();
  // All calls start before the first wait; waiting inside this loop would run them one after
  // another.
  for (std::size_t i = 0; i < calls.size(); ++i) {
    ASSERT_TRUE(calls[i].start(game(), recorders[i].recorder, CallRecorder::callback()));
  }
  for (std::size_t i = 0; i < calls.size(); ++i) {
    ASSERT_TRUE(recorders[i]->waitForCompletion());
    // Measured from the common start, so calls run in sequence would show about 20 s for the
    // second and fail the upper bound.
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(recorders[i]->code(), calls[i].code) << "call " << i;
    // The trickling reply must end in this range too: arriving bytes do not extend the ten
    // seconds.
    EXPECT_GE(seconds, 9.5) << "call " << i;
    EXPECT_LT(seconds, 13.0) << "call " << i;
    EXPECT_TRUE(recorders[i]->waitUntilReleased());
  }

  EXPECT_EQ(changesBetween(before, takeSnapshot()), Snapshot());
  expectNotLogged({kToken, kPassword, "pw-new"});
}

}  // namespace
}  // namespace nettest
