#pragma once

#include "engine/Action.h"

namespace engine {

/// An action that lasts `duration` seconds. Timing as such engines do it:
/// the first frame after the start shows progress 0, and each later frame
/// adds its frame time, so a one-second action ends on the frame at which one
/// second of frame time has gone by since that first frame.
class ActionInterval : public FiniteTimeAction {
 public:
  bool initWithDuration(float seconds);
  void startWithTarget(Node* target) override;
  void step(float deltaSeconds) override;
  bool isDone() const override;
  float getElapsed() const { return m_elapsed; }

 protected:
  float m_elapsed = 0.0f;
  bool m_firstTick = true;
};

}  // namespace engine
