#pragma once

#include "toolkit/StandInLayer.h"

/// Stands in for the title screen (tag 100) until it is written: its start
/// button goes straight to the loading screen, as the real one does once the
/// automatic sign-in has ended either way.
class StandInTitleLayer : public StandInLayer {
 public:
  static StandInTitleLayer* create();
  StandInTitleLayer();

  void onBeginClick(engine::Ref* sender);
};
