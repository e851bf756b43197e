#pragma once

#include "toolkit/StandInLayer.h"

/// Stands in for the rank list (z 5, tag 10010 over the main menu) until it
/// is written: its close button empties the rows and switches the main
/// menu's buttons back on, as the real list does when it closes.
class StandInRanklistLayer : public StandInLayer {
 public:
  static StandInRanklistLayer* create();
  StandInRanklistLayer();

  void onCloseClick(engine::Ref* sender);
  engine::MenuItem* closeButton() override { return menuButton(0); }
};
