#pragma once

#include "toolkit/StandInLayer.h"

/// Stands in for the sign-in screen (tag 4 in the main scene) until it is
/// written: its one button goes back to a new title screen, as the sign-in
/// screen's close does.
class StandInLoginLayer : public StandInLayer {
 public:
  static StandInLoginLayer* create();
  StandInLoginLayer();

  void onCloseClick(engine::Ref* sender);
  void keyBackClicked() override;
  engine::MenuItem* closeButton() override { return menuButton(0); }
};
