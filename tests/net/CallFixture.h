#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ClientSnapshot.h"
#include "JvmFixture.h"
#include "LoopbackServer.h"
#include "rules/GameState.h"

namespace nettest {

/// Starts one server call on `game` for `target` with `callback`.
using CallStart =
    std::function<bool(GameState& game, engine::Ref* target, GameState::ServerCallback callback)>;

/// Form fields as the server decoded them, "cs" included.
using ReceivedFields = std::map<std::string, std::string>;

/// A server-call test against the real store: a fresh preference folder with
/// a first-run profile record, the client signed in as player 17, empty
/// tables, and the game pointed at a loopback server the test starts.
class ServerCallTest : public kobtest::JvmTest {
 protected:
  static constexpr const char* kGameKey = "TestGameKey";
  static constexpr const char* kPlayerId = "17";
  static constexpr const char* kToken = "tok-17";
  static constexpr const char* kAccount = "guest17";
  static constexpr const char* kPassword = "pw-17";

  void SetUp() override;
  void TearDown() override;

  /// A loopback server that answers every request with `responder`.
  void startServer(LoopbackServer::Responder responder, bool concurrent = false);
  /// A loopback server that answers every request with HTTP 200 and `body`.
  void startAnswering(const std::string& body);

  /// Runs a call to its end: checks that its completion came exactly once,
  /// off the main thread, and that the call let go of the target afterwards.
  /// Gives the completion's code, or 29 when none came.
  int runCall(const CallStart& start);

  /// The form fields of the last request, decoded; empty when the body was.
  ReceivedFields receivedFields() const;
  /// The checksum the request must carry, computed apart from the client.
  static std::string expectedChecksum(const std::string& method, const ReceivedFields& fields,
                                      const std::string& token);

  /// Fails the test when a log line holds one of `secrets`.
  static void expectNotLogged(const std::vector<std::string>& secrets);

  GameState& game() const { return *m_game; }

  std::unique_ptr<LoopbackServer> m_server;

 private:
  GameState* m_game = nullptr;
};

/// Stores `value` signed under `key`, as a record of the game would be.
void storeRecord(const std::string& key, const std::string& value);
/// Replaces one field of "User".
void setUserField(int index, const std::string& value);

}  // namespace nettest
