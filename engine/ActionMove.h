#pragma once

#include "engine/ActionInterval.h"

namespace engine {

/// Moves the node by `delta` from where it is when the action starts.
class MoveBy : public ActionInterval {
 public:
  static MoveBy* create(float duration, const Point& delta);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  FiniteTimeAction* reverse() const override;

 protected:
  Point m_delta;
  Point m_start;
};

/// Moves the node to `position`.
class MoveTo : public MoveBy {
 public:
  static MoveTo* create(float duration, const Point& position);
  void startWithTarget(Node* target) override;
  FiniteTimeAction* reverse() const override;

 private:
  Point m_end;
};

}  // namespace engine
