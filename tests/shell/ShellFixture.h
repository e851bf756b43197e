#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/backend/headless/HeadlessRunner.h"
#include "engine/base/Geometry.h"
#include "NodeSearch.h"

namespace engine {
class Node;
}  // namespace engine

namespace shelltest {

/// Lines of the engine's log while the fixture lives (server call threads
/// add theirs too; the fixture waits for the calls before a test ends).
std::vector<std::string>& logLines();

/// The shell on the headless backend: the game's pictures and sheets are the
/// ones the asset tool wrote into the build; the profile store is absent, so
/// the profile reads as a first run that cannot be saved. Every test leaves
/// the shared game state as it found it.
class ShellTest : public ::testing::Test {
 protected:
  explicit ShellTest(const engine::Size& window = engine::Size(800.0f, 480.0f)) : m_runner(window) {}
  void SetUp() override;
  void TearDown() override;

  engine::HeadlessRunner& runner() { return m_runner; }
  engine::Scene* runningScene() const { return engine::Director::sharedDirector()->getRunningScene(); }

  /// A scene scaled to the window, running after one frame.
  engine::Scene* runDesignScene();
  /// A tap at a design position, through the running scene's scale.
  void tapDesign(const engine::Point& design);
  void tapDesign(float x, float y) { tapDesign(engine::Point(x, y)); }
  /// Where a design position lands in the window (GL space).
  static engine::Point windowPoint(const engine::Point& design);

  /// Loads the interface sheets as the end of the logo does.
  static void loadSheets();
  /// Switches the one music and effects switch to `on`.
  static void setMusic(bool on);

 private:
  engine::HeadlessRunner m_runner;
};

/// The child of `parent` with `tag` whose z-order is `z`; null when none.
engine::Node* childWith(const engine::Node* parent, int tag, int z);
/// Number of children of `parent` of the dynamic type T.
template <class T>
int countChildren(const engine::Node* parent);


template <class T>
int countChildren(const engine::Node* parent) {
  int count = 0;
  for (engine::Node* child : parent->getChildren()) count += dynamic_cast<T*>(child) != nullptr;
  return count;
}

}  // namespace shelltest
