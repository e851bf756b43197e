#pragma once

#include "engine/Layer.h"

/// Stands in for the tutorial overlay (z 101, tag 10015) until it is
/// written: the tutorial level is played as a free level under a caption,
/// and the HUD's map button comes on at once, as it does at the tutorial's
/// end, so the player can leave for the map. It takes no touch.
class StandInTutorialLayer : public engine::Layer {
 public:
  static StandInTutorialLayer* create();
  bool init() override;
  void onEnter() override;

 protected:
  ~StandInTutorialLayer() override = default;
};
