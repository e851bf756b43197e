#pragma once

#include "engine/Layer.h"

/// The spinner shown while a server call runs. It claims every touch ahead of
/// every screen and button, and never closes itself: the screen that started
/// the call removes it (by tag or pointer) once its poll sees the call end.
class WaittingLayer : public engine::Layer {
 public:
  static WaittingLayer* create();
  bool init() override;

  /// While it shows, the game is busy for a driving program: it takes
  /// every touch.
  void onEnter() override;
  void onExit() override;
  void registerWithTouchDispatcher() override;
  bool touchBegan(engine::Touch* touch) override;

 protected:
  ~WaittingLayer() override = default;
};
