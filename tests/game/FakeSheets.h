#pragma once

#include <string>
#include <vector>

#include "engine/Sprite.h"

/// Stand-ins for the game's sprite sheets: one frame object per name that
/// the animations look up, the same objects for the whole test program, so
/// that the shared frame lists (built once per process) can be compared
/// with them in every test. The frames are small regions of one picture.
class FakeSheets {
 public:
  /// Puts every frame into the frame cache and the snowflake picture into
  /// the picture cache; both are emptied when a test's runner goes. Points
  /// the file search at an empty folder, so that no real sheet replaces them.
  static void install();
  /// Gives the real search path back.
  static void uninstall();

  /// The frame of `name`; fails the test when there is none.
  static engine::SpriteFrame* frame(const std::string& name);
  /// The name of `frame`, or "?" for a frame that is not a stand-in.
  static std::string nameOf(const engine::SpriteFrame* frame);
  /// The name of the frame `sprite` shows: "none" before it shows any.
  static std::string shownBy(const engine::Sprite* sprite);
  static std::vector<std::string> namesOf(const std::vector<engine::SpriteFrame*>& frames);
};
