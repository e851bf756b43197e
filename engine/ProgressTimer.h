#pragma once

#include <vector>

#include "engine/ActionInterval.h"
#include "engine/SceneChanges.h"
#include "engine/Sprite.h"

namespace engine {

enum class ProgressTimerType {
  Radial,  ///< a clockwise sweep from twelve o'clock around the midpoint
  Bar,     ///< grows from the midpoint along the change rate
};

/// Shows part of a sprite by a percentage: as a growing bar or a sweep.
/// The midpoint (0..1 of the sprite) is where a bar starts or a sweep turns;
/// a bar's change rate says which axes grow ((1, 0): left to right from a
/// midpoint at the left edge). Anchored at its centre.
class ProgressTimer : public Node {
 public:
  static ProgressTimer* create(Sprite* sprite);
  bool initWithSprite(Sprite* sprite);

  void setType(ProgressTimerType type) { assignChanged(m_type, type); }
  ProgressTimerType getType() const { return m_type; }
  /// 0..100, clamped.
  void setPercentage(float percentage);
  float getPercentage() const { return m_percentage; }
  void setMidpoint(const Point& midpoint);
  const Point& getMidpoint() const { return m_midpoint; }
  void setBarChangeRate(const Point& rate) { assignChanged(m_barChangeRate, rate); }
  const Point& getBarChangeRate() const { return m_barChangeRate; }
  /// Shrinks from full instead of growing from nothing.
  void setReverseProgress(bool reverse) { assignChanged(m_reverse, reverse); }
  bool isReverseProgress() const { return m_reverse; }
  Sprite* getSprite() const { return m_sprite; }
  void setSprite(Sprite* sprite);

  void draw(Renderer& renderer, const AffineTransform& toWorld) override;

  /// The shown part of a bar as (min, max) corners in 0..1 of the sprite.
  Rect barRegion() const;

 protected:
  ~ProgressTimer() override;

 private:
  void addPoint(const Point& unit, const Point corners[4], const Point uv[4], const AffineTransform& toWorld,
                const Color4B& color);

  Sprite* m_sprite = nullptr;  ///< retained, not a child
  ProgressTimerType m_type = ProgressTimerType::Radial;
  float m_percentage = 0.0f;
  Point m_midpoint{0.5f, 0.5f};
  Point m_barChangeRate{1.0f, 1.0f};
  bool m_reverse = false;
  std::vector<Vertex> m_vertices;
};

/// Runs a progress timer's percentage to `percent`.
class ProgressTo : public ActionInterval {
 public:
  static ProgressTo* create(float duration, float percent);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  float m_from = 0.0f;
  float m_to = 0.0f;
};

/// Runs a progress timer's percentage from `from` to `to`.
class ProgressFromTo : public ActionInterval {
 public:
  static ProgressFromTo* create(float duration, float from, float to);
  void update(float t) override;
  FiniteTimeAction* reverse() const override;

 private:
  float m_from = 0.0f;
  float m_to = 0.0f;
};

}  // namespace engine
