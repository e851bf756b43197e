#pragma once

#include <string>

namespace engine {
class Node;
}  // namespace engine

/// What the screens tell a program that drives the game (the desktop
/// runner's --events): which screen came up, the toasts and message boxes it
/// shows. Nothing is built when no program listens.
class ScreenEvents {
 public:
  /// A "screen" event naming the class of `screen`.
  static void screenShown(const engine::Node& screen);
  /// A "toast" event with its text.
  static void toastShown(const std::string& text);
  /// A "dialog" event with its text.
  static void dialogShown(const std::string& text);

  /// The class name of `node` without its namespaces ("MenuLayer").
  static std::string className(const engine::Node& node);
};
