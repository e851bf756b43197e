#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "ServerScreenFixture.h"
#include "engine/Scene.h"

class LoginLayer;

namespace menustest {

/// A game server that answers each method with the reply body given for it
/// (a status 40 for any other) and keeps every request it read, so a test
/// can give each step of a sign-in the answer it needs.
class ScriptedServer {
 public:
  explicit ScriptedServer(std::map<std::string, std::string> replies);
  int port() const { return m_server->port(); }
  /// The body of the last request for `method` ("" when none came).
  std::string bodyOf(const std::string& method) const;

 private:
  void answer(nettest::LoopbackConnection& connection);

  std::map<std::string, std::string> m_replies;
  mutable std::mutex m_mutex;
  std::map<std::string, std::string> m_bodies;
  std::unique_ptr<nettest::LoopbackServer> m_server;
};

/// The sign-in screen in a running main scene, in the title screen's place,
/// against the real profile store; no account saved unless a test saves one.
class SignInScreenTest : public ServerScreenTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  /// A new main scene showing a new sign-in screen.
  LoginLayer* showSignIn();
  /// Points the calls at a scripted server answering with `replies`.
  ScriptedServer& scriptServer(std::map<std::string, std::string> replies);

  /// Taps at design point (x, y).
  void tapDesign(float x, float y);
  /// Taps button `index` of the screen's layout section "23".
  void tapSignInButton(int index);
  /// Taps into a text field whose lower left corner is at (x, y), then types `text`.
  void typeInto(float x, float y, const std::string& text);

  /// The text of the toast showing on `node`, "" when none shows there.
  static std::string toastOn(engine::Node* node);
  /// Runs frames until a toast shows on `node` or the loading screen came.
  bool untilToastOrLoading(engine::Node* node);
  bool showsLoading() const;

  static std::string text(int key);

  engine::Scene* m_scene = nullptr;
  std::unique_ptr<ScriptedServer> m_scripted;
};

}  // namespace menustest
