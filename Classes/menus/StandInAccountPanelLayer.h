#pragma once

#include "toolkit/StandInLayer.h"

/// Stands in for the account panel (z 3, tag 1001 inside the settings
/// screen) until it is written. Like the panel once the platform bindings
/// arrive, it removes the settings screen's spinner (tag 103), so the
/// settings never stay locked.
class StandInAccountPanelLayer : public StandInLayer {
 public:
  static StandInAccountPanelLayer* create();
  StandInAccountPanelLayer();

  void onEnter() override;
};
