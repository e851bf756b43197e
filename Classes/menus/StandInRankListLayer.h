#pragma once

#include "menus/StandInOverlayLayer.h"

/// Stands in for the rank list (tag 10010) until it is written.
class StandInRankListLayer : public StandInOverlayLayer {
 public:
  static StandInRankListLayer* create();
  StandInRankListLayer();

 protected:
  ~StandInRankListLayer() override = default;
};
