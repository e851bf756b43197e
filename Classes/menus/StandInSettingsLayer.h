#pragma once

#include "menus/StandInOverlayLayer.h"

/// Stands in for the settings screen (tag 10013) until it is written.
class StandInSettingsLayer : public StandInOverlayLayer {
 public:
  static StandInSettingsLayer* create();
  StandInSettingsLayer();

 protected:
  ~StandInSettingsLayer() override = default;
};
