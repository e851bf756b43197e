#pragma once

#include <string>

#include "data/BoardTypes.h"
#include "engine/Layer.h"

class GameLayer;
class PVEInfoLayer;

namespace engine {
class Sprite;
}  // namespace engine

/// The tutorial's overlay on the game scene (z 101, tag 10015): it takes
/// every touch ahead of the board, points with a bobbing hand, explains in a
/// framed hint, marks the one cell to tap next, and passes exactly the
/// expected taps on to the board view. Some taps wait out a 1 s pause after
/// the step before, so that a quick second tap does not run ahead of the
/// board; the store detour after step 8 waits for the one purchase.
class TutorialLayer : public engine::Layer {
 public:
  static constexpr int kMarkerTag = 98;
  static constexpr int kFrameTag = 99;
  static constexpr int kTextTag = 100;
  /// The hint's font size and the widest a hint runs before it wraps.
  static constexpr float kHintFontSize = 24.0f;
  static constexpr float kHintWrapWidth = 168.0f;

  static TutorialLayer* create();
  bool init() override;

  /// Replaces the hint by `text` in a frame whose lower-left corner is at
  /// design `position`.
  void setLabelString(const std::string& text, const engine::Point& position);

  // Scheduled every frame while they watch.
  void countTime(float delta);
  void ifClickStore(float delta);
  void ifPurchase(float delta);

  int step() const { return m_step; }
  bool isTouchAllowed() const { return m_touchAllowed; }
  engine::Sprite* hand() const { return m_hand; }

  void registerWithTouchDispatcher() override;
  bool touchBegan(engine::Touch* touch) override;
  void touchEnded(engine::Touch* touch) override;
  void onEnter() override;
  void onExit() override;

 protected:
  ~TutorialLayer() override;

 private:
  void moveHand(const engine::Point& design);
  void placeMarker(const MapPoint& cell);
  void removeMarker();
  void startPause();
  GameLayer* board() const;
  PVEInfoLayer* hud() const;

  int m_step = 0;               ///< 0 ... 17; 17 takes no tap
  bool m_touchAllowed = true;   ///< false during the 1 s pause
  float m_pauseTime = 0.0f;     ///< seconds of frame time the pause has counted
  bool m_purchaseDone = false;  ///< the store detour is over
  engine::Sprite* m_hand = nullptr;  ///< retained
};
