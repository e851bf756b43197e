#include "engine/ActionInterval.h"

#include <algorithm>
#include <cfloat>

namespace engine {

bool ActionInterval::initWithDuration(float seconds) {
  // A zero length would divide by zero; the smallest length ends on the first step.
  m_duration = seconds > 0.0f ? seconds : FLT_EPSILON;
  m_elapsed = 0.0f;
  m_firstTick = true;
  return true;
}

void ActionInterval::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  m_elapsed = 0.0f;
  m_firstTick = true;
}

void ActionInterval::step(float deltaSeconds) {
  if (m_firstTick) {
    m_firstTick = false;
    m_elapsed = 0.0f;
  } else {
    m_elapsed += deltaSeconds;
  }
  update(std::max(0.0f, std::min(1.0f, m_elapsed / std::max(m_duration, FLT_EPSILON))));
}

bool ActionInterval::isDone() const { return m_elapsed >= m_duration; }

}  // namespace engine
