/*
 * Scrolls a layer along y by moving the layer itself between m_minLimit and m_maxLimit. A touch
 * drags it directly; the release picks a move mode, a spring when past an end or a fling when fast
 * enough, and update advances that mode frame by frame until m_isMoving is cleared. Touches are
 * timed by m_clock, which update also advances. Touch points and the scissor area are held in view
 * units, and one ratio per axis converts between these and window units.
 */
#include "widgets/KobScrollView.h"

#include <algorithm>

#include "engine/Director.h"
#include "engine/Renderer.h"
#include "engine/TouchDispatcher.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"

namespace {

// View units per second squared. Negative for both directions, which is why flingDown subtracts it
// where flingUp adds it.
constexpr float kNormalDeceleration = -1000.0f;
// Ten times stronger past an end, so an overshoot stays short: at speed 1000 it stops after 1000 *
// 1000 / 20000 = 50 units.
constexpr float kOutDeceleration = -10000.0f;
// View units per frame, not per second.
constexpr float kSpringStep = 20.0f;
/// Slower releases are drags, not flings.
constexpr float kFlingSpeed = 800.0f;

/// Window units per view unit along one axis; 1 while the view has no size.
float windowPerView(float window, float view) { return view > 0.0f ? window / view : 1.0f; }

}  // namespace

KobScrollView* KobScrollView::create(const engine::Size& viewSize, float maxLimit, int priority) {
  using InitWithSize = bool (KobScrollView::*)(const engine::Size&, float, int);
  // The cast selects the init overload that takes a size, a limit and a priority.
  return engine::createWith<KobScrollView>(static_cast<InitWithSize>(&KobScrollView::init), viewSize, maxLimit,
                                           priority);
}

bool KobScrollView::init(const engine::Size& viewSize, float maxLimit, int priority) {
  if (!BasicLayer::init()) return false;
  m_viewSize = viewSize;
  m_minLimit = 0.0f;
  m_maxLimit = maxLimit;
  m_normalDeceleration = kNormalDeceleration;
  m_outDeceleration = kOutDeceleration;
  m_springStep = kSpringStep;
  setPriority(priority);
  scheduleUpdate();
  return true;
}

void KobScrollView::setScissorArea(const engine::Point& from, const engine::Point& to) {
  m_isScissor = true;
  m_scissorFrom = from;
  m_scissorTo = to;
}

engine::Rect KobScrollView::getScissorArea() const {
  return engine::Rect(m_scissorFrom.x, m_scissorFrom.y, m_scissorTo.x - m_scissorFrom.x,
                      m_scissorTo.y - m_scissorFrom.y);
}

// The share of the whole track that is visible. With limits 0 and 600, a view height of 400 and
// 400 visible, it is 400 / 1000 = 0.4; pulled 100 past an end it becomes 0.3.
float KobScrollView::getScrollBarSizePrecent() const {
  float visible =
      m_isScissor ? m_scissorTo.y - m_scissorFrom.y : engine::Director::sharedDirector()->getWinSize().height;
  // Pulled past an end, the bar shrinks by the overshoot.
  const float position = getPositionY();
  if (position < m_minLimit) {
    visible -= m_minLimit - position;
  } else if (position > m_maxLimit) {
    visible -= position - m_maxLimit;
  }
  visible = std::max(0.0f, visible);
  const float track = m_maxLimit - m_minLimit + m_viewSize.height;
  return track > 0.0f ? visible / track : 1.0f;
}

float KobScrollView::getScrollBarPositionPercent() const {
  // With nothing to scroll, the division below would be by zero or a negative range.
  if (m_maxLimit <= m_minLimit) return 0.0f;
  // Clamped because a drag or fling can carry the view past either limit.
  return std::clamp((getPositionY() - m_minLimit) / (m_maxLimit - m_minLimit), 0.0f, 1.0f);
}

void KobScrollView::setPriority(int priority) {
  m_priority = priority;
  // Registers again at once when the view is already taking touches.
  setTouchPriority(priority);
}

// Converts a touch to view units: with a window 1600 wide and a view 800 wide the ratio is 2, so x
// 1000 becomes 500.
engine::Point KobScrollView::calcTouchLocation(const engine::Touch* touch) const {
  const engine::Point location = touch->getLocation();
  const engine::Size window = engine::Director::sharedDirector()->getWinSize();
  return engine::Point(location.x / windowPerView(window.width, m_viewSize.width),
                       location.y / windowPerView(window.height, m_viewSize.height));
}

void KobScrollView::registerWithTouchDispatcher() {
  // A list whose rows must still reach the screen beneath turns swallowing off.
  engine::Director::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, m_priority, m_swallowsTouches);
}

bool KobScrollView::touchBegan(engine::Touch* touch) {
  m_isMoving = false;
  const engine::Point location = calcTouchLocation(touch);
  if (m_isScissor && !engine::rectContainsPoint(getScissorArea(), location)) return false;
  // A second finger is taken so that nothing beneath reacts, and ignored.
  if (m_activeTouch) return true;
  m_activeTouch = touch;
  // The start position stays fixed for the release speed, while m_lastPos follows each move to
  // give the step.
  m_beginPos = location.y;
  m_lastPos = location.y;
  m_beginTime = m_clock;
  engine::log("KobScrollView: touch at (%.1f, %.1f), view at %.1f", location.x, location.y, getPositionY());
  return true;
}

void KobScrollView::touchMoved(engine::Touch* touch) {
  // Moves of an ignored second finger end here.
  if (touch != m_activeTouch) return;
  const float y = calcTouchLocation(touch).y;
  const float step = y - m_lastPos;
  const float position = getPositionY();
  // Past an end the view follows the finger at half speed, like a rubber band.
  setPositionY(isWithinLimits(position + step) ? position + step : position + step / 2.0f);
  m_lastPos = y;
}

void KobScrollView::touchEnded(engine::Touch* touch) {
  if (touch != m_activeTouch) return;
  m_activeTouch = nullptr;
  const float y = calcTouchLocation(touch).y;
  m_endPos = y;
  m_endTime = m_clock;
  const float position = getPositionY();
  // Tested before the speed, so a view released past an end springs back even after a fast swipe.
  if (!isWithinLimits(position)) {
    m_moveMode = position < m_minLimit ? kMoveSpringUp : kMoveSpringDown;
    m_isMoving = true;
    return;
  }
  const double elapsedMilliseconds = (m_endTime - m_beginTime) * 1000.0;
  // The average over the whole touch, so holding still before release lowers it: 200 units in 200
  // ms is 1000 per second, a fling. A touch that begins and ends between two updates has no
  // elapsed time and gets speed 0.
  m_speed = elapsedMilliseconds > 0.0 ? static_cast<float>((y - m_beginPos) / elapsedMilliseconds * 1000.0) : 0.0f;
  if (m_speed > -kFlingSpeed && m_speed < kFlingSpeed) {
    m_moveMode = kMoveNone;
    m_isMoving = false;
    return;
  }
  // Agrees with the sign of m_speed: positive for up, negative for down, as the two fling methods
  // expect.
  m_moveMode = y > m_beginPos ? kMoveFlingUp : kMoveFlingDown;
  m_isMoving = true;
}

void KobScrollView::touchCancelled(engine::Touch* touch) {
  if (touch != m_activeTouch) return;
  m_activeTouch = nullptr;
  // A view left pulled past an end would stay there until touched again.
  const float position = getPositionY();
  if (!isWithinLimits(position)) {
    m_moveMode = position < m_minLimit ? kMoveSpringUp : kMoveSpringDown;
    m_isMoving = true;
  }
}

void KobScrollView::onExit() {
  // The dispatcher forgets this view's touches when it leaves.
  m_activeTouch = nullptr;
  BasicLayer::onExit();
}

void KobScrollView::update(float deltaSeconds) {
  // Advances even when the view is at rest, since touches are timed by it.
  m_clock += deltaSeconds;
  if (!m_isMoving) return;
  setPositionY(moveOneFrame(getPositionY(), deltaSeconds));
}

// Returns the position for this frame and clears m_isMoving when the motion is over; the caller
// applies the result.
float KobScrollView::moveOneFrame(float position, float deltaSeconds) {
  switch (m_moveMode) {
    case kMoveFlingUp:
      return flingUp(position, deltaSeconds);
    case kMoveFlingDown:
      return flingDown(position, deltaSeconds);
    case kMoveSpringDown:
      if (position <= m_maxLimit) {
        m_isMoving = false;
        return position;
      }
      position -= m_springStep;
      // The last step is cut short to land exactly on the limit.
      if (position <= m_maxLimit) {
        m_isMoving = false;
        return m_maxLimit;
      }
      return position;
    case kMoveSpringUp:
      if (position >= m_minLimit) {
        m_isMoving = false;
        return position;
      }
      // From 50 below a limit of 0 the view goes to -30, then -10, then 0, since the third step
      // would overshoot.
      position += m_springStep;
      if (position >= m_minLimit) {
        m_isMoving = false;
        return m_minLimit;
      }
      return position;
    default:
      m_isMoving = false;
      return position;
  }
}

// The distance of one frame is (v'^2 - v^2) / 2a, exact for constant
// deceleration: the view slows smoothly however long the frame.
float KobScrollView::flingUp(float position, float deltaSeconds) {
  if (position < m_maxLimit) {
    m_deceleration = m_normalDeceleration;
    // Braking has used up the speed, so the fling ends where it is, within the limits.
    if (m_speed <= 0.0f) {
      m_isMoving = false;
      return position;
    }
  } else {
    // Past the end the speed may turn negative; the sign is not checked here, so the strong
    // braking pulls the view back.
    m_deceleration = m_outDeceleration;
  }
  const float speed = m_speed + m_deceleration * deltaSeconds;
  // At speed 1000 and normal braking, a frame of 0.1 s ends at 900 and moves (810000 - 1000000) /
  // -2000 = 95 units.
  position += (speed * speed - m_speed * m_speed) / (2.0f * m_deceleration);
  m_speed = speed;
  // Thrown back from past the end: it comes to rest on the end.
  if (speed < -100.0f && position < m_maxLimit) {
    m_isMoving = false;
    return m_maxLimit;
  }
  return position;
}

// Mirror of flingUp with a negative m_speed that rises towards 0. From -1000, a 0.1 s frame at
// normal braking ends at -900 and lowers the position by 95.
float KobScrollView::flingDown(float position, float deltaSeconds) {
  if (position > m_minLimit) {
    m_deceleration = m_normalDeceleration;
    if (m_speed >= 0.0f) {
      m_isMoving = false;
      return position;
    }
  } else {
    m_deceleration = m_outDeceleration;
  }
  const float speed = m_speed - m_deceleration * deltaSeconds;
  position -= (speed * speed - m_speed * m_speed) / (2.0f * m_deceleration);
  m_speed = speed;
  // A return slower than this is not snapped to the limit; the sign check at the top stops it on
  // the next frame.
  if (speed > 100.0f && position > m_minLimit) {
    m_isMoving = false;
    return m_minLimit;
  }
  return position;
}

void KobScrollView::visit(engine::Renderer& renderer, const engine::AffineTransform& parentToWorld) {
  if (!m_isScissor) {
    BasicLayer::visit(renderer, parentToWorld);
    return;
  }
  const engine::Size window = engine::Director::sharedDirector()->getWinSize();
  const float scaleX = windowPerView(window.width, m_viewSize.width);
  const float scaleY = windowPerView(window.height, m_viewSize.height);
  const engine::Rect area = getScissorArea();
  // The area is held in view units but the renderer is given window units, so origin and size are
  // both scaled.
  renderer.pushScissor(engine::Rect(area.origin.x * scaleX, area.origin.y * scaleY, area.size.width * scaleX,
                                    area.size.height * scaleY));
  BasicLayer::visit(renderer, parentToWorld);
  // Must match the push above, or the clipping would carry over to nodes drawn later.
  renderer.popScissor();
}
