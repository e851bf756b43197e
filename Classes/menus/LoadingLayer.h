#pragma once

#include "engine/Layer.h"

/// The loading screen between sign-in and the main menu. Its bar measures
/// time, not work: after 2 s the second group of sheets loads in one block
/// and the main menu takes the screen's place.
class LoadingLayer : public engine::Layer {
 public:
  static LoadingLayer* create();
  bool init() override;

  /// The loading tick, every 0.1 s.
  void loading(float dt);

  /// The screen is busy for a driving program while it loads.
  void onEnter() override;
  void onExit() override;

  /// Tag of the bar inside the screen.
  static constexpr int kBarTag = 10;
  static constexpr float kLoadingSeconds = 2.0f;
  static constexpr float kTickSeconds = 0.1f;

  float getLoadingTime() const { return m_loadingTime; }

 protected:
  ~LoadingLayer() override = default;

 private:
  void addDecorations();
  void addBar();
  void addLoopingFrames(const char* pattern, const engine::Point& designPosition);

  float m_loadingTime = 0.0f;  ///< seconds accumulated by the ticks
};

/// Loads the sheets the main menu and the game need: help, map, heads,
/// achievements and the block style the player has chosen.
void loadGameSheets();
