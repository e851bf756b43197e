#pragma once

#include "engine/ActionInterval.h"

namespace engine {

/// Turns the node to an angle (degrees, clockwise) the short way round.
class RotateTo : public ActionInterval {
 public:
  static RotateTo* create(float duration, float degrees);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  float m_end = 0.0f;
  float m_start = 0.0f;
  float m_delta = 0.0f;
};

/// Turns the node by an angle (degrees, clockwise).
class RotateBy : public ActionInterval {
 public:
  static RotateBy* create(float duration, float degrees);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  FiniteTimeAction* reverse() const override;

 private:
  float m_delta = 0.0f;
  float m_start = 0.0f;
};

}  // namespace engine
