#pragma once

#include "toolkit/StandInLayer.h"

/// Stands in for the quit dialog (z 10, tag 10019 over the main menu) until
/// it is written: its one button closes it again, as staying in the game does.
class StandInExitLayer : public StandInLayer {
 public:
  static StandInExitLayer* create();
  StandInExitLayer();

  void onStayClick(engine::Ref* sender);
  engine::MenuItem* closeButton() override { return menuButton(0); }
};
