#pragma once

#include "toolkit/StandInLayer.h"

/// Stands in for the main menu (tag 10006) until it is written: its start
/// button opens the game scene.
class StandInMenuLayer : public StandInLayer {
 public:
  static StandInMenuLayer* create();
  StandInMenuLayer();

  void onStartClick(engine::Ref* sender);
};
