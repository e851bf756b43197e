#pragma once

#include "game/LevelResultDialog.h"

/// The dialog of a passed level (z 3, tag 10005): the statistics, the pass
/// reward, and the map, next level and share buttons.
class PVEPassDialog : public LevelResultDialog {
 public:
  static PVEPassDialog* create();
  PVEPassDialog();

  void initMenu() override;
  void initScore() override;
  engine::MenuItem* closeButton() override { return menuButton(1); }

  void onNextLevelClick(engine::Ref* sender);
  void onShareClick(engine::Ref* sender);

 protected:
  ~PVEPassDialog() override = default;
};
