/*
 * Drives the sign-in screen with taps and typed text while a loopback server answers from a table
 * of prepared replies. A test scripts the server, which also puts its port into the server
 * settings, then shows the screen, taps, types and runs frames until a toast or the loading screen
 * appears. The screen has to be shown before the loading check, because that step sets the scene
 * being searched. Request bodies pass from the connection handler to the test under one mutex.
 */
#include "SignInScreenFixture.h"

#include <utility>

#include "data/GameInfo.h"
#include "engine/Director.h"
#include "engine/LabelTTF.h"
#include "engine/Scene.h"
#include "menus/LoadingLayer.h"
#include "menus/LoginLayer.h"
#include "net/ServerSettings.h"
#include "persist/UserRecord.h"
#include "shell/LogoLayer.h"
#include "toolkit/DesignSpace.h"
#include "toolkit/LayoutManager.h"
#include "toolkit/NodeTags.h"
#include "toolkit/TipsDialogLayer.h"

namespace menustest {
namespace {

// Searches depth first in child order and gives null when no label lies below; `node` itself is
// not tested.
engine::LabelTTF* firstLabel(engine::Node* node) {
  for (engine::Node* child : node->getChildren()) {
    if (auto* label = dynamic_cast<engine::LabelTTF*>(child)) return label;
    if (engine::LabelTTF* inside = firstLabel(child)) return inside;
  }
  return nullptr;
}

}  // namespace

// The handler captures `this`. m_server is declared last, so the replies, the mutex and the bodies
// exist before it starts and outlive it on destruction.
ScriptedServer::ScriptedServer(std::map<std::string, std::string> replies)
    : m_replies(std::move(replies)),
      m_server(std::make_unique<nettest::LoopbackServer>(
          [this](nettest::LoopbackConnection& connection) { answer(connection); }, true)) {}

void ScriptedServer::answer(nettest::LoopbackConnection& connection) {
  const std::string method = connection.request().target.substr(1);
  {
    // The lock covers the bodies alone; m_replies does not change after construction.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_bodies[method] = connection.request().body;
  }
  const auto reply = m_replies.find(method);
  // HTTP stays 200 even for an unscripted method; the refusal is in the JSON.
  connection.send(nettest::httpResponse(200, reply == m_replies.end() ? R"({"status":40})" : reply->second));
}

std::string ScriptedServer::bodyOf(const std::string& method) const {
  std::lock_guard<std::mutex> lock(m_mutex);
  const auto body = m_bodies.find(method);
  return body == m_bodies.end() ? "" : body->second;
}

void SignInScreenTest::SetUp() {
  ServerScreenTest::SetUp();
  ASSERT_TRUE(UserRecord::setCredentials("", ""));
  loadGameSheets();
}

void SignInScreenTest::TearDown() {
  ServerScreenTest::TearDown();
  // Dropped after the base teardown, so the server is still there while that runs.
  m_scripted.reset();
}

LoginLayer* SignInScreenTest::showSignIn() {
  engine::Scene* scene = createDesignScene();
  LoginLayer* screen = LoginLayer::create();
  EXPECT_NE(screen, nullptr);
  if (screen == nullptr) return nullptr;
  scene->addChild(screen, zorders::kMainScreen, tags::kSignInFromTitle);
  engine::Director::sharedDirector()->replaceScene(scene);
  m_runner.frame(0.0f);
  m_scene = scene;
  return screen;
}

ScriptedServer& SignInScreenTest::scriptServer(std::map<std::string, std::string> replies) {
  m_scripted = std::make_unique<ScriptedServer>(std::move(replies));
  // A second call replaces the earlier server, which ends the reference returned for it.
  EXPECT_TRUE(kob::ServerSettings::setPort(m_scripted->port()));
  return *m_scripted;
}

void SignInScreenTest::tapDesign(float x, float y) {
  m_runner.tap(LayoutManager::sharedLayoutManager()->toRealPosition(x, y));
  m_runner.frame();
}

void SignInScreenTest::tapSignInButton(int index) {
  const IniConf* buttons = GameInfo::shareGameInfo()->getLayout("ui_02.ini", "23");
  ASSERT_NE(buttons, nullptr);
  tapDesign(buttons[index].pos.x, buttons[index].pos.y);
}

void SignInScreenTest::typeInto(float x, float y, const std::string& typed) {
  // The offset moves the tap inside the field: a corner at (100, 200) is tapped at (120, 224).
  // Unlike tapDesign, no design conversion is applied.
  m_runner.tap(engine::Point(x + 20.0f, y + 24.0f));
  m_runner.frame();
  if (!typed.empty()) m_runner.typeText(typed);
  m_runner.frame();
}

std::string SignInScreenTest::toastOn(engine::Node* node) {
  if (node == nullptr) return "";
  for (engine::Node* child : node->getChildren()) {
    if (dynamic_cast<TipsDialogLayer*>(child) == nullptr) continue;
    engine::LabelTTF* label = firstLabel(child);
    // A toast without a label gives a marker instead of "", so untilToastOrLoading still sees it.
    return label == nullptr ? "<no text>" : label->getString();
  }
  return "";
}

bool SignInScreenTest::showsLoading() const {
  return dynamic_cast<LoadingLayer*>(m_scene->getChildByTag(tags::kLoadingScreen)) != nullptr;
}

bool SignInScreenTest::untilToastOrLoading(engine::Node* node) {
  // The loading screen first: the screen that showed it is gone by then.
  return framesUntil([&] { return showsLoading() || !toastOn(node).empty(); });
}

std::string SignInScreenTest::text(int key) { return GameInfo::shareGameInfo()->getText(key); }

}  // namespace menustest
