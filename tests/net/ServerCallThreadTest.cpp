// The hand-over between a caller and a call's worker, and who holds what
// while a call runs.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "CallRecorder.h"
#include "TransportFixture.h"
#include "engine/base/AutoreleasePool.h"
#include "net/ServerCallParams.h"
#include "net/ServerSettings.h"
#include "persist/PlayerState.h"

namespace nettest {
namespace {

// Both objects come from ownedWithParams, so the test holds a reference to each and must release
// them itself. Each also retains the recorder, which is why its count falls back to the handle's
// single reference only after both releases.
TEST(ApiParamsTest, EachWaiterWakesOnlyForItsOwnObject) {
  RecorderHandle target;
  GetUserMoneyParams* first =
      GetUserMoneyParams::ownedWithParams({"1"}, target.recorder, CallRecorder::callback());
  GetUserMoneyParams* second =
      GetUserMoneyParams::ownedWithParams({"2"}, target.recorder, CallRecorder::callback());
  std::atomic<bool> firstDone{false}, secondDone{false};
  std::thread firstWaiter([&] {
    first->wait();
    firstDone = true;
  });
  std::thread secondWaiter([&] {
    second->wait();
    secondDone = true;
  });

  // This may run before firstWaiter has reached wait(). The test still ends, because a notify that
  // comes first is remembered and a later wait returns at once.
  first->notify();
  firstWaiter.join();
  EXPECT_TRUE(firstDone);
  // second is not notified until the next line, so a true value here could only come from the
  // notify on first.
  EXPECT_FALSE(secondDone) << "woke without its own notify";
  second->notify();
  secondWaiter.join();
  EXPECT_TRUE(secondDone);

  // Already notified: waiting returns at once.
  first->wait();
  first->release();
  second->release();
  EXPECT_EQ(target->getReferenceCount(), 1u);
}

TEST(CallParamsTest, KeepsItsTargetAliveAndSwapsItOnInit) {
  ASSERT_TRUE(engine::isMainThread());
  RecorderHandle a, b;
  GetUserMoneyParams* params =
      GetUserMoneyParams::paramsWithParams({"17"}, a.recorder, CallRecorder::callback());
  ASSERT_NE(params, nullptr);
  EXPECT_TRUE(engine::AutoreleasePool::mainPool().contains(params))
      << "create() hands out autoreleased objects";
  // One reference belongs to the handle and one to the parameter object, which keeps the target
  // alive for the callback.
  EXPECT_EQ(a->getReferenceCount(), 2u);

  // Initialising again moves the retained reference from the old target to the new one: a goes
  // from 2 to 1, b from 1 to 2.
  params->initWithParams({"18"}, b.recorder, CallRecorder::callback());
  EXPECT_EQ(a->getReferenceCount(), 1u);
  EXPECT_EQ(b->getReferenceCount(), 2u);
  EXPECT_EQ(params->playerId(), "18");
  // The same target again must not drop it on the way.
  params->initWithParams({"18"}, b.recorder, CallRecorder::callback());
  EXPECT_EQ(b->getReferenceCount(), 2u);

  // The test owns this state and releases it after the callback. Only b may be called, as a was
  // replaced before the call.
  ErrorState* state = ErrorState::stateWithParams(16);
  params->invokeCallback(state);
  state->release();
  EXPECT_EQ(b->calls(), 1);
  EXPECT_EQ(b->code(), 16);
  EXPECT_EQ(a->calls(), 0);

  // The pool holds the last reference to params, so draining destroys it and b drops from 2 to 1.
  // params must not be used after this.
  engine::AutoreleasePool::mainPool().drain();
  EXPECT_EQ(b->getReferenceCount(), 1u) << "the parameter object let go of its target";
}

TEST(ServerCallThreadTest, CompletionRunsOnceOnTheWorkerWhichThenLetsGoOfEverything) {
  LogCapture log;
  setenv("no_proxy", "127.0.0.1", 1);
  LoopbackServer server(
      [](LoopbackConnection& connection) { connection.send(httpResponse(200, R"({"status":0,"num":5})")); });
  kob::ServerSettings::setHost("127.0.0.1");
  ASSERT_TRUE(kob::ServerSettings::setPort(server.port()));
  GameState& game = *GameState::sharedGameState();
  // Starting from 0 means that the 5 checked below can come only from the reply's num.
  game.getPlayerState()->setMoney(0);
  // Taken before the call starts, so an object left in the main pool by the call would change the
  // size compared below.
  const std::size_t pooled = engine::AutoreleasePool::mainPool().size();

  RecorderHandle recorder;
  ASSERT_TRUE(game.doGetUserMoney("17", recorder.recorder, CallRecorder::callback()));
  ASSERT_TRUE(recorder->waitForCompletion());
  ASSERT_TRUE(recorder->waitUntilReleased());

  EXPECT_EQ(recorder->calls(), 1);
  EXPECT_EQ(recorder->code(), 0);
  EXPECT_FALSE(recorder->ranOnMainThread());
  EXPECT_EQ(recorder->stateReferences(), 1u) << "the worker's own reference";
  EXPECT_EQ(recorder->targetReferences(), 2u) << "the test's and the call's";
  EXPECT_EQ(game.getPlayerState()->getMoney(), 5) << "changes come before the completion";
  EXPECT_EQ(engine::AutoreleasePool::mainPool().size(), pooled) << "a worker used the main pool";
  for (const std::string& line : LogCapture::captured())
    EXPECT_EQ(line.find("Assert error"), std::string::npos);
  kob::ServerSettings::restoreDefaults();
}

}  // namespace
}  // namespace nettest
