#pragma once

#include <functional>
#include <optional>

#include "engine/Types.h"

class BasicLayer;

namespace engine {
class Node;
}  // namespace engine

/// Where a program driving the game finds what it names by meaning rather
/// than by position: a board cell, the topmost dialog's close button.
class ScriptTargets {
 public:
  /// The design point at the centre of board cell (x, y), or nothing when
  /// that cell is not on a board that shows.
  using CellFinder = std::function<std::optional<engine::Point>(int x, int y)>;

  /// The board view installs its finder while it shows and removes it (an
  /// empty one) when it goes.
  static void setCellFinder(CellFinder finder);
  static std::optional<engine::Point> cellCentre(int x, int y);

  /// The design point at the centre of the button tagged `tag` drawn on top
  /// of the others (visible and switched on, in a visible branch of the
  /// running scene), or nothing.
  static std::optional<engine::Point> buttonCentre(int tag);

  /// The screen drawn on top of the others in the running scene (the last
  /// visible one in drawing order), or null.
  static BasicLayer* topmostScreen();
  /// Presses the topmost screen's close button; sends the back key when it
  /// has none (or no screen shows). False when the button is switched off.
  static bool closeTopmost();
};
