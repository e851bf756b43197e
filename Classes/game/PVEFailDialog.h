#pragma once

#include "game/LevelResultDialog.h"

/// The dialog of a failed level (z 3, tag 10004): the statistics, no
/// reward, and the map and play-again buttons.
class PVEFailDialog : public LevelResultDialog {
 public:
  static PVEFailDialog* create();
  PVEFailDialog();

  void initMenu() override;
  void initScore() override;
  engine::MenuItem* closeButton() override { return menuButton(1); }

  void onPlayAgainClick(engine::Ref* sender);

 protected:
  ~PVEFailDialog() override = default;
};
