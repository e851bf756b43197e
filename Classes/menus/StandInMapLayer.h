#pragma once

#include "toolkit/StandInLayer.h"

/// Stands in for the level map (z 100, tag 10007) until it is written: one
/// button starts the highest level the player may play, the other (and the
/// back key) returns to the main menu.
class StandInMapLayer : public StandInLayer {
 public:
  static StandInMapLayer* create();
  StandInMapLayer();

  /// The level the play button starts.
  static int levelToPlay();

  void onLevelChooseClick(engine::Ref* sender);
  void onBackClick(engine::Ref* sender);
  void keyBackClicked() override;
};
