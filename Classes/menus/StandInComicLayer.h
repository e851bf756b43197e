#pragma once

#include "toolkit/StandInLayer.h"

/// Stands in for the intro comic (z 101) until it is written: its button
/// builds the level background, the board and the HUD, starts the tutorial
/// level, as the comic's last page does, and puts the tutorial's stand-in over it.
class StandInComicLayer : public StandInLayer {
 public:
  static StandInComicLayer* create();
  StandInComicLayer();

  void onNextClick(engine::Ref* sender);
};
