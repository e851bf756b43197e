/*
 * Fills time with an interval action whose steps do nothing, so its reverse is an equal wait.
 */
#include "engine/DelayTime.h"

namespace engine {

DelayTime* DelayTime::create(float duration) {
  DelayTime* action = new DelayTime();
  action->initWithDuration(duration);
  action->autorelease();
  return action;
}

void DelayTime::update(float /*t*/) {}

FiniteTimeAction* DelayTime::reverse() const { return DelayTime::create(m_duration); }

}  // namespace engine
