#pragma once

#include "engine/ActionInterval.h"

namespace engine {

/// Scales the node to the given factors.
class ScaleTo : public ActionInterval {
 public:
  static ScaleTo* create(float duration, float scale);
  static ScaleTo* create(float duration, float scaleX, float scaleY);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  float m_startX = 1.0f;
  float m_startY = 1.0f;
  float m_endX = 1.0f;
  float m_endY = 1.0f;
  float m_deltaX = 0.0f;
  float m_deltaY = 0.0f;
};

/// Multiplies the node's scale by the given factors.
class ScaleBy : public ScaleTo {
 public:
  static ScaleBy* create(float duration, float scale);
  static ScaleBy* create(float duration, float scaleX, float scaleY);
  void startWithTarget(Node* target) override;
  FiniteTimeAction* reverse() const override;
};

}  // namespace engine
