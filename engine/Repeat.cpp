/*
 * Two wrappers retain one inner action and replay it on the same target. The finite one lasts the
 * inner duration times the count and maps its own progress onto runs, ending and restarting the
 * inner action at each boundary. The endless one hands raw frame time to the inner action's `step`
 * and restarts it once it is done.
 */
#include "engine/Repeat.h"

#include "engine/base/Assert.h"

namespace engine {

Repeat* Repeat::create(FiniteTimeAction* action, unsigned int times) {
  if (!KOB_ASSERT(action)) return nullptr;
  Repeat* repeat = new Repeat();
  action->retain();
  repeat->m_inner = action;
  // A count of 0 becomes 1, so there is at least one run to finish.
  repeat->m_times = times > 0 ? times : 1;
  repeat->initWithDuration(action->getDuration() * static_cast<float>(repeat->m_times));
  repeat->autorelease();
  return repeat;
}

Repeat::~Repeat() {
  if (m_inner) m_inner->release();
}

void Repeat::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  m_completed = 0;
  m_inner->startWithTarget(target);
}

void Repeat::stop() {
  // `update` already stopped the last run if all are completed; only an unfinished run is stopped
  // here.
  if (m_completed < m_times) m_inner->stop();
  ActionInterval::stop();
}

void Repeat::update(float t) {
  const float runs = t * static_cast<float>(m_times);
  // With 3 runs, t = 0.5 gives runs = 1.5: the first run ends, the second starts and is updated at
  // 0.5. One long frame may end several runs, and t = 1 ends them all whatever the rounding.
  while (m_completed < m_times && m_target &&
         (t >= 1.0f || runs >= static_cast<float>(m_completed + 1))) {
    m_inner->update(1.0f);
    m_inner->stop();
    ++m_completed;
    if (m_completed < m_times && m_target) m_inner->startWithTarget(m_target);
  }
  if (m_completed < m_times && m_target) m_inner->update(runs - static_cast<float>(m_completed));
}

FiniteTimeAction* Repeat::reverse() const {
  FiniteTimeAction* inner = m_inner->reverse();
  return inner ? Repeat::create(inner, m_times) : nullptr;
}

RepeatForever* RepeatForever::create(ActionInterval* action) {
  if (!KOB_ASSERT(action)) return nullptr;
  RepeatForever* repeat = new RepeatForever();
  action->retain();
  repeat->m_inner = action;
  repeat->initWithDuration(action->getDuration());
  repeat->autorelease();
  return repeat;
}

RepeatForever::~RepeatForever() {
  if (m_inner) m_inner->release();
}

void RepeatForever::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  m_inner->startWithTarget(target);
}

void RepeatForever::stop() {
  m_inner->stop();
  ActionInterval::stop();
}

void RepeatForever::step(float deltaSeconds) {
  m_inner->step(deltaSeconds);
  if (m_inner->isDone() && m_target) {
    // A run of 1.0 s that reached 1.25 s passes 0.25 s on.
    const float overshoot = m_inner->getElapsed() - m_inner->getDuration();
    m_inner->startWithTarget(m_target);
    // The first step only starts the run; the second carries the overshoot.
    m_inner->step(0.0f);
    m_inner->step(overshoot);
  }
}

FiniteTimeAction* RepeatForever::reverse() const {
  auto* inner = dynamic_cast<ActionInterval*>(m_inner->reverse());
  return inner ? RepeatForever::create(inner) : nullptr;
}

}  // namespace engine
