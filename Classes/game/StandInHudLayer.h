#pragma once

#include "toolkit/StandInLayer.h"

/// Stands in for the level HUD (z 1, tag 10001) until it is written: it names
/// the level in play and its map button leaves for the level map, saving the
/// level as the real HUD does.
class StandInHudLayer : public StandInLayer {
 public:
  static StandInHudLayer* create();
  StandInHudLayer();

  /// Gives a HUD its scene animation (z -1, tag 10014), whose weather goes
  /// into the game scene above the HUD.
  static void addSceneAnimation(engine::Node* hud);

  void onMapClick(engine::Ref* sender);
};
