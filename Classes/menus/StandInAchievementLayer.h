#pragma once

#include "menus/StandInOverlayLayer.h"

/// Stands in for the achievement screen (tag 10008, or z 1000 in play) until
/// it is written: it names the page it opened on.
class StandInAchievementLayer : public StandInOverlayLayer {
 public:
  static StandInAchievementLayer* create(int page);
  explicit StandInAchievementLayer(int page);

 protected:
  ~StandInAchievementLayer() override = default;
};
