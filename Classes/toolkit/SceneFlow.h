#pragma once

class BasicLayer;

namespace engine {
class Scene;
}  // namespace engine

/// The scenes the screens move between. The shell assembles them and
/// installs their makers at start-up; a screen asks for a scene by what it is
/// for, so it never depends on the classes that build the scenes.
class SceneFlow {
 public:
  struct Makers {
    /// A new main scene showing `layer` at z 1 with `tag`.
    engine::Scene* (*mainScene)(BasicLayer* layer, int tag) = nullptr;
    /// A new game scene for the player's tutorial stage.
    engine::Scene* (*gameScene)() = nullptr;
  };

  static void install(const Makers& makers);

  /// Replaces the running scene with a main scene showing `layer` at `tag`.
  /// A failed check, and nothing changes, when the shell installed no maker.
  static void showMainScene(BasicLayer* layer, int tag);
  /// Replaces the running scene with the game scene.
  static void showGameScene();
};
