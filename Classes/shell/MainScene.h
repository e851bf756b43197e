#pragma once

#include "engine/Layer.h"

namespace engine {
class Scene;
}  // namespace engine

class BasicLayer;

/// The background of the main scene, the scene of the title, sign-in, loading
/// screen and main menu.
class MainScene : public engine::Layer {
 public:
  static MainScene* create();
  bool init() override;

  /// A new main scene with the title screen (z 1, tag 100); starts the title tune.
  static engine::Scene* scene();
  /// A new main scene showing `layer` at z 1 with `tag`; starts the title tune.
  static engine::Scene* sceneWithLayer(BasicLayer* layer, int tag);

 protected:
  ~MainScene() override = default;
};
