#pragma once

#include "engine/ActionInterval.h"

namespace engine {

/// Moves the node by `delta` in `jumps` parabolic hops of `height`.
class JumpBy : public ActionInterval {
 public:
  static JumpBy* create(float duration, const Point& delta, float height, int jumps);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  FiniteTimeAction* reverse() const override;

 protected:
  Point m_start;
  Point m_delta;
  float m_height = 0.0f;
  int m_jumps = 1;
};

/// Jumps to `position`.
class JumpTo : public JumpBy {
 public:
  static JumpTo* create(float duration, const Point& position, float height, int jumps);
  void startWithTarget(Node* target) override;
  FiniteTimeAction* reverse() const override;

 private:
  Point m_end;
};

}  // namespace engine
