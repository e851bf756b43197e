#pragma once

#include "engine/Touch.h"
#include "toolkit/BasicLayer.h"

/// A vertically scrolling container for list screens. The screen adds its
/// rows as children; the view moves itself up and down after the finger,
/// keeps going after a fling, brakes hard and springs back when pulled past
/// its ends, and can clip its drawing to a rectangle of the design space.
///
/// Coordinates are those of the view's design space (`m_viewSize`, normally
/// 800 x 480): touches are scaled to it, the limits and the clipping
/// rectangle are given in it. Time is the frame time the view has seen.
class KobScrollView : public BasicLayer {
 public:
  /// Motion after a touch.
  enum MoveMode {
    kMoveNone = 0,
    kMoveFlingUp = 1,     ///< fling with rising position
    kMoveFlingDown = 2,   ///< fling with falling position
    kMoveSpringDown = 3,  ///< back down to the upper limit
    kMoveSpringUp = 4,    ///< back up to the lower limit
  };

  static KobScrollView* create(const engine::Size& viewSize, float maxLimit, int priority);

  using BasicLayer::init;
  /// Limits 0 and `maxLimit`; touches at `priority`; starts the per-frame update.
  bool init(const engine::Size& viewSize, float maxLimit, int priority);
  void initMenu() override {}
  void initSprites() override {}

  /// Turns clipping on: only the rectangle from `from` (lower left) to `to`
  /// (upper right) shows, and only touches inside it are taken.
  void setScissorArea(const engine::Point& from, const engine::Point& to);
  engine::Rect getScissorArea() const;
  bool isClipping() const { return m_isScissor; }

  void setMinLimit(float limit) { m_minLimit = limit; }
  void setMaxLimit(float limit) { m_maxLimit = limit; }
  void addMaxLimit(float amount) { m_maxLimit += amount; }
  void subMaxLimit(float amount) { m_maxLimit -= amount; }
  float getMinLimit() const { return m_minLimit; }
  float getMaxLimit() const { return m_maxLimit; }

  /// Length of a scroll bar as a fraction of its track.
  float getScrollBarSizePrecent() const;
  /// Where the view is between its limits, 0 .. 1.
  float getScrollBarPositionPercent() const;

  float getBeginPos() const { return m_beginPos; }
  /// How far the last touch moved: rows take a small distance for a tap.
  float getTouchDistance() const { return m_endPos - m_beginPos; }
  void setActiveTouchToNull() { m_activeTouch = nullptr; }
  /// Touches at `priority`; swallowed unless `setSwallowsTouches(false)` came
  /// first, so that the screens beneath a list still see them.
  void setPriority(int priority);

  bool isMoving() const { return m_isMoving; }
  int getMoveMode() const { return m_moveMode; }
  float getSpeed() const { return m_speed; }

  /// The touch in the view's design space.
  engine::Point calcTouchLocation(const engine::Touch* touch) const;

  void registerWithTouchDispatcher() override;
  bool touchBegan(engine::Touch* touch) override;
  void touchMoved(engine::Touch* touch) override;
  void touchEnded(engine::Touch* touch) override;
  void touchCancelled(engine::Touch* touch) override;

  void onExit() override;
  void update(float deltaSeconds) override;
  void visit(engine::Renderer& renderer, const engine::AffineTransform& parentToWorld) override;

 protected:
  ~KobScrollView() override = default;

 private:
  bool isWithinLimits(float position) const { return position >= m_minLimit && position <= m_maxLimit; }
  /// One frame of fling or spring-back; returns the new position.
  float moveOneFrame(float position, float deltaSeconds);
  float flingUp(float position, float deltaSeconds);
  float flingDown(float position, float deltaSeconds);

  engine::Size m_viewSize;                       ///< design size the touch coordinates are scaled to
  bool m_isMoving = false;                       ///< inertia or spring-back is running
  int m_moveMode = kMoveNone;                    ///< a MoveMode
  float m_beginPos = 0.0f;                       ///< touch y where the active touch began
  float m_lastPos = 0.0f;                        ///< touch y at the previous move
  float m_endPos = 0.0f;                         ///< touch y where the last touch ended
  int m_priority = 0;                            ///< touch priority
  double m_beginTime = 0.0;                      ///< seconds on the view's clock when the last touch began
  double m_endTime = 0.0;                        ///< and when it ended
  bool m_isScissor = false;                      ///< clipping is on
  engine::Point m_scissorFrom;                   ///< clipping rectangle, lower left
  engine::Point m_scissorTo;                     ///< clipping rectangle, upper right
  float m_speed = 0.0f;                          ///< units per second, positive upwards
  float m_deceleration = 0.0f;                   ///< units per second squared, in use
  float m_normalDeceleration = 0.0f;             ///< within the limits
  float m_outDeceleration = 0.0f;                ///< past a limit
  float m_springStep = 0.0f;                     ///< units per frame of the spring-back
  float m_minLimit = 0.0f;                       ///< lowest allowed vertical position
  float m_maxLimit = 0.0f;                       ///< highest allowed vertical position
  const engine::Touch* m_activeTouch = nullptr;  ///< compared only, never followed
  double m_clock = 0.0;                          ///< frame time seen since init, in seconds
};
