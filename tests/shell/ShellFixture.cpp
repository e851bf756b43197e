#include "ShellFixture.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "engine/Node.h"
#include "engine/base/Log.h"
#include "engine/base/MainThreadReleaseQueue.h"
#include "net/ServerCall.h"
#include "rules/GameState.h"
#include "shell/LogoLayer.h"
#include "shell/SceneMakers.h"
#include "toolkit/LayoutManager.h"

namespace shelltest {
namespace {

std::mutex& linesLock() {
  static std::mutex lock;
  return lock;
}

/// Server call threads log too: two lines at once must not share the list's
/// growth (it corrupted the heap).
void keepLine(const char* line) {
  std::lock_guard<std::mutex> hold(linesLock());
  logLines().emplace_back(line);
}

}  // namespace

std::vector<std::string>& logLines() {
  static std::vector<std::string> s_lines;
  return s_lines;
}

void ShellTest::SetUp() {
  logLines().clear();
  engine::setLogSink(keepLine);
  // The screens' scene changes, as the application delegate installs them.
  installSceneMakers();
  GameState::sharedGameState()->setSaveState(false);
}

void ShellTest::TearDown() {
  // KOB_SHELL_TEST_LOG=1 shows what the game logged, for a failing test.
  if (std::getenv("KOB_SHELL_TEST_LOG") != nullptr) {
    for (const std::string& line : logLines()) std::fprintf(stderr, "log: %s\n", line.c_str());
  }
  engine::Director::sharedDirector()->purgeScenes();
  // A screen's server calls (the store asks for prices and money) finish
  // before the test does, so none runs on into the next test or the exit.
  EXPECT_TRUE(waitForServerCalls(30.0)) << "a server call still runs";
  engine::drainMainThreadReleases();
  GameState::sharedGameState()->setSaveState(false);
  LayoutManager::purgeSharedLayoutManager();
  engine::setLogSink(nullptr);
}

engine::Scene* ShellTest::runDesignScene() {
  engine::Scene* scene = engine::Scene::create();
  const engine::Size window = engine::Director::sharedDirector()->getWinSize();
  scene->setAnchorPoint(engine::Point(0.0f, 0.0f));
  scene->setScale(window.width / 800.0f, window.height / 480.0f);
  engine::Director::sharedDirector()->runWithScene(scene);
  m_runner.frame(0.0f);
  return scene;
}

engine::Point ShellTest::windowPoint(const engine::Point& design) {
  const engine::Size window = engine::Director::sharedDirector()->getWinSize();
  return engine::Point(design.x * window.width / 800.0f, design.y * window.height / 480.0f);
}

void ShellTest::tapDesign(const engine::Point& design) { m_runner.tap(windowPoint(design)); }

void ShellTest::loadSheets() { loadInterfaceSheets(); }

void ShellTest::setMusic(bool on) {
  GameState* state = GameState::sharedGameState();
  if (state->getMusicState() != on) state->changeMusicState();
}

engine::Node* childWith(const engine::Node* parent, int tag, int z) {
  if (parent == nullptr) return nullptr;
  for (engine::Node* child : parent->getChildren()) {
    if (child->getTag() == tag && child->getZOrder() == z) return child;
  }
  return nullptr;
}

}  // namespace shelltest
