/*
 * Puts the process-wide game state, profile store and server settings into a known condition
 * before a server screen test and clears them afterwards. Calls run while the test's own thread
 * draws frames: waitFor starts one and framesUntil keeps the frames going until the callback has
 * left its code. signIn chains two such calls. The port stays at one without a listener until
 * startServer replaces it, so a test decides when a server exists.
 */
#include "ServerScreenFixture.h"

#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "data/GameInfo.h"
#include "engine/Director.h"
#include "engine/LabelTTF.h"
#include "engine/base/MainThreadReleaseQueue.h"
#include "net/ErrorState.h"
#include "net/KobCurl.h"
#include "net/ServerSettings.h"
#include "persist/PlayerState.h"
#include "persist/UserRecord.h"
#include "shell/LogoLayer.h"

namespace menustest {
namespace {

/// The target of a call a test waits for.
class CallWaiter : public engine::Ref {
 public:
  void done(ErrorState* state) { code = state == nullptr ? -1 : state->getErrorCode(); }
  std::atomic<int> code{ErrorState::kNoResult};
};

}  // namespace

void ServerScreenTest::SetUp() {
  JvmTest::SetUp();
  // Curl honours the proxy variables of the environment; this entry keeps requests to the loopback
  // address direct.
  setenv("no_proxy", "127.0.0.1", 1);
  ASSERT_TRUE(kob::KobCurl::globalInit());
  ASSERT_TRUE(UserRecord::prepareStore());
  GameInfo::shareGameInfo()->setLanguage(0);
  *player() = PlayerState();
  ASSERT_TRUE(kob::ServerSettings::setGameKey(kGameKey));
  kob::ServerSettings::setHost("127.0.0.1");
  ASSERT_TRUE(kob::ServerSettings::setPort(1));  // nothing listens there
  loadInterfaceSheets();
}

void ServerScreenTest::TearDown() {
  // The scenes go first; the frames and the drain then let go of what they queued for release
  // while the server and its settings are still in place.
  engine::Director::sharedDirector()->purgeScenes();
  m_runner.frames(2);
  engine::drainMainThreadReleases();
  m_server.reset();
  kob::ServerSettings::restoreDefaults();
  JvmTest::TearDown();
}

PlayerState* ServerScreenTest::player() { return GameState::sharedGameState()->getPlayerState(); }

void ServerScreenTest::startServer(const std::vector<std::string>& arguments) {
  m_server = std::make_unique<nettest::ReferenceServer>(kGameKey, arguments);
  ASSERT_TRUE(m_server->running()) << m_server->errorOutput();
  ASSERT_TRUE(kob::ServerSettings::setPort(m_server->port()));
}

bool ServerScreenTest::framesUntil(const std::function<bool()>& done) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    m_runner.frame(1.0f / 60.0f);
    // A pass advances the game by 1/60 s but sleeps only 1 ms, so game time can run ahead of the
    // wall clock that limits the wait.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

int ServerScreenTest::waitFor(const std::function<bool(engine::Ref*, GameState::ServerCallback)>& start) {
  auto* waiter = new CallWaiter();
  int code = ErrorState::kNoResult;
  // A start that returns false runs no frames; both that and a wait that times out give kNoResult.
  if (start(waiter, engine::memberCallback<&CallWaiter::done>())) {
    framesUntil([waiter] { return waiter->code != ErrorState::kNoResult; });
    code = waiter->code;
  }
  waiter->release();
  return code;
}

void ServerScreenTest::signIn() {
  GameState* game = GameState::sharedGameState();
  ASSERT_EQ(waitFor([game](engine::Ref* t, GameState::ServerCallback cb) { return game->doGameInit(t, cb); }), 0);
  // Game init has just filled in the guest's account and password, so it has to come before the
  // login.
  const std::string account = player()->getAccount();
  const std::string password = player()->getPassword();
  ASSERT_EQ(waitFor([&](engine::Ref* t, GameState::ServerCallback cb) {
              return game->doLogin(account, password, t, cb);
            }),
            0);
}

std::string labelText(engine::Node* node) {
  auto* label = dynamic_cast<engine::LabelTTF*>(node);
  return label == nullptr ? "<none>" : label->getString();
}

}  // namespace menustest
