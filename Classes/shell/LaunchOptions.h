#pragma once

#include <optional>

/// How this start of the game was asked to begin, for a developer or a
/// driving program (the desktop runner's --level): straight in a level after
/// the logo, instead of the title.
class LaunchOptions {
 public:
  static void setStartLevel(std::optional<int> level);
  static std::optional<int> startLevel();
};
