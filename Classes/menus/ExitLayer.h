#pragma once

#include "toolkit/BasicLayer.h"

/// The quit question, over the title screen (tag 102), the main menu and the
/// account panel: confirm ends the game and signs out of the social platform
/// the player signed in with; cancel closes the question and gives the
/// account panel beneath it its touches and buttons back.
class ExitLayer : public BasicLayer {
 public:
  static ExitLayer* create();
  bool init() override;
  void initSprites() override;
  void initMenu() override;
  engine::MenuItem* closeButton() override { return menuButton(1); }

  void onConfirmClick(engine::Ref* sender);
  void onCancelClick(engine::Ref* sender);

 protected:
  ~ExitLayer() override = default;
};
