/*
 * Draws the part of a sprite that a percentage covers, as triangles cut from the sprite's quad,
 * and animates that percentage with two interval actions. The shape is worked out in unit
 * coordinates, 0..1 across the sprite, and addPoint() maps each point to a world position and a
 * texture coordinate with the same weights, so the picture is cropped and not squeezed. A bar
 * takes its rectangle from barRegion(); a sweep becomes a fan of triangles around the midpoint.
 * The actions change the timer only through setPercentage(), which clamps.
 */
#include "engine/ProgressTimer.h"

#include <algorithm>
#include <cmath>

#include "engine/Renderer.h"
#include "engine/SceneChanges.h"
#include "engine/base/Create.h"

namespace engine {
namespace {

constexpr float kTwoPi = 6.28318530717959f;

// The corners come in the order bottom left, bottom right, top left, top right, as in
// Renderer::drawQuad. `s` runs along the bottom and top edges and `t` between them, so s = 1, t =
// 0 gives q[1].
Point bilinear(const Point q[4], float s, float t) {
  const Point bottom = q[0] + (q[1] - q[0]) * s;
  const Point top = q[2] + (q[3] - q[2]) * s;
  return bottom + (top - bottom) * t;
}

/// Where the ray from `from` at clockwise angle `angle` (0 = up) leaves the unit box.
Point boxExit(const Point& from, float angle) {
  // Sine goes to x and cosine to y, so a quarter turn points to (1, 0), the right.
  const float dx = std::sin(angle);
  const float dy = std::cos(angle);
  // The nearest wall ahead wins. From (0.5, 0.5) at an eighth of a turn, the right and top walls
  // are both 0.5 / 0.707 = 0.707 away, which gives the corner (1, 1). The 1e-6 limits avoid
  // dividing by almost zero when the ray runs along a wall.
  float reach = 1e9f;
  if (dx > 1e-6f) reach = std::min(reach, (1.0f - from.x) / dx);
  if (dx < -1e-6f) reach = std::min(reach, -from.x / dx);
  if (dy > 1e-6f) reach = std::min(reach, (1.0f - from.y) / dy);
  if (dy < -1e-6f) reach = std::min(reach, -from.y / dy);
  return Point(from.x + dx * reach, from.y + dy * reach);
}

}  // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
  return createWith<ProgressTimer>(&ProgressTimer::initWithSprite, sprite);
}

bool ProgressTimer::initWithSprite(Sprite* sprite) {
  m_anchorPoint = Point(0.5f, 0.5f);
  setSprite(sprite);
  return true;
}

ProgressTimer::~ProgressTimer() {
  if (m_sprite) m_sprite->release();
}

void ProgressTimer::setSprite(Sprite* sprite) {
  // Retained before the old one is released, so that setting the same sprite again cannot destroy
  // it in between.
  if (sprite) sprite->retain();
  if (m_sprite) m_sprite->release();
  m_sprite = sprite;
  noteSceneChange();
  setContentSize(sprite ? sprite->getContentSize() : Size());
}

void ProgressTimer::setPercentage(float percentage) {
  assignChanged(m_percentage, std::max(0.0f, std::min(100.0f, percentage)));
}

void ProgressTimer::setMidpoint(const Point& midpoint) {
  assignChanged(m_midpoint,
                Point(std::max(0.0f, std::min(1.0f, midpoint.x)), std::max(0.0f, std::min(1.0f, midpoint.y))));
}

Rect ProgressTimer::barRegion() const {
  float alpha = m_percentage / 100.0f;
  if (m_reverse) alpha = 1.0f - alpha;
  // An axis with rate 0 keeps its full length, one with rate 1 follows alpha. At 25 percent with
  // rate (1, 0) and midpoint (0, 0.5), half is (0.125, 0.5): x runs from -0.125 to 0.125 and is
  // then shifted to 0..0.25, a bar growing from the left edge.
  const Point half((1.0f - m_barChangeRate.x + alpha * m_barChangeRate.x) * 0.5f,
                   (1.0f - m_barChangeRate.y + alpha * m_barChangeRate.y) * 0.5f);
  Point low = m_midpoint - half;
  Point high = m_midpoint + half;
  // Pushed back inside the sprite, keeping the length.
  if (low.x < 0.0f) { high.x -= low.x; low.x = 0.0f; }
  // With rates in 0..1 the length is at most 1, so a push from one side does not overshoot the
  // other.
  if (high.x > 1.0f) { low.x -= high.x - 1.0f; high.x = 1.0f; }
  if (low.y < 0.0f) { high.y -= low.y; low.y = 0.0f; }
  if (high.y > 1.0f) { low.y -= high.y - 1.0f; high.y = 1.0f; }
  return Rect(low.x, low.y, high.x - low.x, high.y - low.y);
}

void ProgressTimer::addPoint(const Point& unit, const Point corners[4], const Point uv[4],
                             const AffineTransform& toWorld, const Color4B& color) {
  const Point position = toWorld.apply(bilinear(corners, unit.x, unit.y));
  const Point texture = bilinear(uv, unit.x, unit.y);
  m_vertices.push_back({position.x, position.y, texture.x, texture.y, color});
}

void ProgressTimer::draw(Renderer& renderer, const AffineTransform& toWorld) {
  if (!m_sprite || !m_sprite->getTexture() || m_displayedOpacity == 0) return;
  const float alpha = m_reverse ? 1.0f - m_percentage / 100.0f : m_percentage / 100.0f;
  // A bar is not stopped here: with a change rate of (0, 0) it is full even at 0 percent. Its
  // empty region is tested below instead.
  if (m_type == ProgressTimerType::Radial && alpha <= 0.0f) return;
  Point corners[4];
  Point uv[4];
  m_sprite->quad(corners, uv);
  const Color3B& tint = m_sprite->getColor();
  // The sprite is not a child, so its own colour and opacity are combined here with those
  // displayed by this node. Channels multiply as fractions of 255: 128 and 128 give 16384 / 255 =
  // 64.
  const Color4B color(static_cast<std::uint8_t>(tint.r * m_displayedColor.r / 255),
                      static_cast<std::uint8_t>(tint.g * m_displayedColor.g / 255),
                      static_cast<std::uint8_t>(tint.b * m_displayedColor.b / 255),
                      static_cast<std::uint8_t>(m_sprite->getOpacity() * m_displayedOpacity / 255));
  m_vertices.clear();
  if (m_type == ProgressTimerType::Bar) {
    const Rect region = barRegion();
    if (region.size.width <= 0.0f || region.size.height <= 0.0f) return;
    const Point low = region.origin;
    const Point high(rectMaxX(region), rectMaxY(region));
    const Point points[6] = {low, Point(high.x, low.y), Point(low.x, high.y),
                             Point(low.x, high.y), Point(high.x, low.y), high};
    for (const Point& point : points) addPoint(point, corners, uv, toWorld, color);
  } else {
    // The outline bends only at the box corners, so the fan needs the start, the corners already
    // passed and the end. With a centred midpoint at 30 percent the sweep is 1.885: the corner at
    // 0.785 is inside it, the next at 2.356 is not, and two triangles result.
    const float sweep = std::min(1.0f, alpha) * kTwoPi;
    std::vector<float> angles = {0.0f};
    const Point boxCorners[4] = {Point(1, 1), Point(1, 0), Point(0, 0), Point(0, 1)};
    for (const Point& corner : boxCorners) {
      float angle = std::atan2(corner.x - m_midpoint.x, corner.y - m_midpoint.y);
      // atan2 is negative for corners left of the midpoint; a full turn brings them into the
      // clockwise range, as -2.356 becomes 3.927 for the bottom left one.
      if (angle < 0.0f) angle += kTwoPi;
      // Angle 0 is already in the list, so a corner straight above the midpoint would only add an
      // empty triangle.
      if (angle > 0.0f && angle < sweep) angles.push_back(angle);
    }
    angles.push_back(sweep);
    std::sort(angles.begin(), angles.end());
    for (std::size_t i = 0; i + 1 < angles.size(); ++i) {
      addPoint(m_midpoint, corners, uv, toWorld, color);
      addPoint(boxExit(m_midpoint, angles[i]), corners, uv, toWorld, color);
      addPoint(boxExit(m_midpoint, angles[i + 1]), corners, uv, toWorld, color);
    }
  }
  renderer.drawTriangles(this, m_sprite->getTexture(), m_vertices);
}

ProgressTo* ProgressTo::create(float duration, float percent) {
  ProgressTo* action = new ProgressTo();
  action->initWithDuration(duration);
  action->m_to = percent;
  action->autorelease();
  return action;
}

void ProgressTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  auto* timer = dynamic_cast<ProgressTimer*>(target);
  // On another kind of target the action runs without effect, since update() makes the same cast.
  m_from = timer ? timer->getPercentage() : 0.0f;
  // Such engines restart a full timer from empty.
  if (m_from >= 100.0f) m_from = 0.0f;
}

void ProgressTo::update(float t) {
  // Linear between the ends: from 20 to 80, t = 0.25 gives 35.
  if (auto* timer = dynamic_cast<ProgressTimer*>(m_target)) timer->setPercentage(m_from + (m_to - m_from) * t);
}

ProgressFromTo* ProgressFromTo::create(float duration, float from, float to) {
  ProgressFromTo* action = new ProgressFromTo();
  action->initWithDuration(duration);
  action->m_from = from;
  action->m_to = to;
  action->autorelease();
  return action;
}

void ProgressFromTo::update(float t) {
  if (auto* timer = dynamic_cast<ProgressTimer*>(m_target)) timer->setPercentage(m_from + (m_to - m_from) * t);
}

// Possible because both ends are fixed in create(); ProgressTo learns its start only from its
// target.
FiniteTimeAction* ProgressFromTo::reverse() const { return ProgressFromTo::create(m_duration, m_to, m_from); }

}  // namespace engine
