#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "JvmFixture.h"
#include "ReferenceServer.h"
#include "engine/backend/headless/HeadlessRunner.h"
#include "rules/GameState.h"

class PlayerState;

namespace menustest {

/// A screen that talks to the game server, tested headless against the Java
/// host's real profile store (a VM inside the test program) and the
/// reference server on a loopback port. Until a test starts the server, the
/// calls find nothing listening. The profile starts as at a first run, in
/// English, with the interface sheets loaded.
class ServerScreenTest : public kobtest::JvmTest {
 protected:
  static constexpr const char* kGameKey = "TestGameKey";

  void SetUp() override;
  void TearDown() override;

  static PlayerState* player();
  /// Starts the reference server with `arguments` and points the calls at it.
  void startServer(const std::vector<std::string>& arguments = {});
  /// Runs frames until `done`, at most 20 s of wall time.
  bool framesUntil(const std::function<bool()>& done);
  /// Starts a call with a waiter as its target and runs frames until its
  /// completion came; its code, or `ErrorState::kNoResult` when none came.
  int waitFor(const std::function<bool(engine::Ref*, GameState::ServerCallback)>& start);
  /// A new guest on the server (game init), signed in as the title screen does.
  void signIn();

  engine::HeadlessRunner m_runner;
  std::unique_ptr<nettest::ReferenceServer> m_server;
};

/// The text of a label, or "<none>" when `node` is no label.
std::string labelText(engine::Node* node);

}  // namespace menustest
