// A screen closed while its call runs: the call keeps it alive until the
// completion has run, and it dies on the main thread, never on the worker.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include "LoopbackServer.h"
#include "TransportFixture.h"
#include "engine/base/FrameHook.h"
#include "engine/base/MainThread.h"
#include "engine/base/MainThreadReleaseQueue.h"
#include "net/KobCurl.h"
#include "net/ServerSettings.h"
#include "persist/PlayerState.h"
#include "rules/GameState.h"

namespace nettest {
namespace {

using Clock = std::chrono::steady_clock;

/// What the test learns about its screen; outlives the screen.
struct ScreenLife {
  std::atomic<bool> completed{false};
  std::atomic<bool> destroyed{false};
  std::atomic<bool> destroyedOnMainThread{false};
};

/// Stands in for a screen holding textures: a destructor that must run on
/// the main thread.
class ClosingScreen : public engine::Ref {
 public:
  explicit ClosingScreen(ScreenLife& life) : m_life(life) {}

  void onCallback(ErrorState*) { m_life.completed = true; }
  static GameState::ServerCallback callback() { return engine::memberCallback<&ClosingScreen::onCallback>(); }

 private:
  ~ClosingScreen() override {
    EXPECT_TRUE(engine::isMainThread()) << "a screen died on a worker";
    m_life.destroyedOnMainThread = engine::isMainThread();
    m_life.destroyed = true;
  }

  ScreenLife& m_life;
};

/// Holds every reply back until `open`.
class Gate {
 public:
  void open() {
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      m_open = true;
    }
    m_signal.notify_all();
  }
  void waitOpen() {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_signal.wait_for(lock, std::chrono::seconds(8), [this] { return m_open; });
  }

 private:
  std::mutex m_mutex;
  std::condition_variable m_signal;
  bool m_open = false;
};

/// The two ways the main thread lets go of what workers handed back.
struct Drain {
  const char* name;
  std::function<void()> run;
};

void PrintTo(const Drain& drain, std::ostream* out) { *out << drain.name; }

const Drain kDrains[] = {
    {"NextFrame", [] { engine::runFrame(1.0f / 60); }},
    {"WithoutFrameLoop", [] { engine::drainMainThreadReleases(); }},
};

class ClosedScreenTest : public ::testing::TestWithParam<Drain> {};

TEST_P(ClosedScreenTest, AScreenClosedDuringASlowCallDiesOnTheMainThread) {
  LogCapture log;
  setenv("no_proxy", "127.0.0.1", 1);
  ASSERT_TRUE(kob::KobCurl::globalInit());
  Gate gate;
  LoopbackServer server(
      [&gate](LoopbackConnection& connection) {
        gate.waitOpen();
        connection.send(httpResponse(200, R"({"status":0,"num":5})"));
      },
      true);
  kob::ServerSettings::setHost("127.0.0.1");
  ASSERT_TRUE(kob::ServerSettings::setPort(server.port()));
  GameState& game = *GameState::sharedGameState();
  const std::size_t pendingBefore = engine::pendingMainThreadReleases();

  ScreenLife life;
  auto* screen = new ClosingScreen(life);  // its parent's reference
  ASSERT_TRUE(game.doGetUserMoney("17", screen, ClosingScreen::callback()));
  screen->release();  // closed: the parent lets go while the call waits for its reply
  EXPECT_FALSE(life.destroyed) << "the call must keep its target until the completion";
  gate.open();

  // The worker hands back the parameter object (and the target with it) and the result.
  const Clock::time_point deadline = Clock::now() + std::chrono::seconds(20);
  while (engine::pendingMainThreadReleases() < pendingBefore + 2 && Clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_TRUE(life.completed);
  EXPECT_FALSE(life.destroyed) << "the worker released the screen";
  EXPECT_EQ(game.getPlayerState()->getMoney(), 5);

  GetParam().run();
  EXPECT_TRUE(life.destroyed);
  EXPECT_TRUE(life.destroyedOnMainThread);
  EXPECT_EQ(engine::pendingMainThreadReleases(), 0u);
  kob::ServerSettings::restoreDefaults();
}

std::string caseName(const ::testing::TestParamInfo<Drain>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Drains, ClosedScreenTest, ::testing::ValuesIn(kDrains), caseName);

}  // namespace
}  // namespace nettest
