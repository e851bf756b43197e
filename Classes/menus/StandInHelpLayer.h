#pragma once

#include "menus/StandInOverlayLayer.h"

/// Stands in for the help screen (tag 10009) until it is written.
class StandInHelpLayer : public StandInOverlayLayer {
 public:
  static StandInHelpLayer* create();
  StandInHelpLayer();

 protected:
  ~StandInHelpLayer() override = default;
};
