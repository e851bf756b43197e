#pragma once

#include "toolkit/BasicLayer.h"

/// A message box with one confirm button. Being a screen it blocks every
/// other touch until the button is pressed.
class TipsLayer : public BasicLayer {
 public:
  /// The box, even when it could not be built completely: callers add it
  /// without checking.
  static TipsLayer* create(const char* text);
  using BasicLayer::init;
  bool init(const char* text);

  void initSprites() override;
  void initMenu() override;
  /// Plays the click and closes the box.
  void onConfirmClick(engine::Ref* sender);
  engine::MenuItem* closeButton() override { return menuButton(0); }

 protected:
  ~TipsLayer() override = default;
};
