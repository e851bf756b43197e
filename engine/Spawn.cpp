/*
 * Starts retained actions together and runs them on one shared clock as long as the longest. Each
 * frame turns overall progress into seconds and then into each action's own fraction. A flag per
 * action records that it has ended, so it is not updated or stopped again until a new start clears
 * the flags.
 */
#include "engine/Spawn.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
  return create(std::vector<FiniteTimeAction*>(actions));
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
  Spawn* spawn = new Spawn();
  float longest = 0.0f;
  for (FiniteTimeAction* action : actions) {
    if (!action) {
      log("engine: a spawn was given a null action; it is left out");
      continue;
    }
    action->retain();
    spawn->m_actions.push_back(action);
    longest = std::max(longest, action->getDuration());
  }
  if (spawn->m_actions.empty()) {
    spawn->release();
    return nullptr;
  }
  spawn->initWithDuration(longest);
  spawn->autorelease();
  return spawn;
}

Spawn* Spawn::createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
  return create({first, second});
}

Spawn::~Spawn() {
  for (FiniteTimeAction* action : m_actions) action->release();
}

void Spawn::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  m_ended.assign(m_actions.size(), false);
  for (FiniteTimeAction* action : m_actions) action->startWithTarget(target);
}

void Spawn::stop() {
  for (std::size_t i = 0; i < m_actions.size(); ++i) {
    // Before the first start `m_ended` is empty, so no action is stopped that never started.
    if (i < m_ended.size() && !m_ended[i]) m_actions[i]->stop();
  }
  ActionInterval::stop();
}

void Spawn::update(float t) {
  const float now = t * m_duration;
  for (std::size_t i = 0; i < m_actions.size() && m_target; ++i) {
    if (m_ended[i]) continue;
    FiniteTimeAction* action = m_actions[i];
    const float length = action->getDuration();
    // With lengths 1 and 4, t = 0.5 gives now = 2: the short action is capped at 1 and ends, the
    // long one gets 0.5. A length of 0 goes straight to 1, which avoids dividing by zero.
    const float local = (t >= 1.0f || length <= 0.0f) ? 1.0f : std::min(1.0f, now / length);
    action->update(local);
    if (local >= 1.0f) {
      action->stop();
      m_ended[i] = true;
    }
  }
}

FiniteTimeAction* Spawn::reverse() const {
  std::vector<FiniteTimeAction*> reversed;
  for (FiniteTimeAction* action : m_actions) reversed.push_back(action->reverse());
  // Null reverses are left out; if none remain, the result is null.
  return create(reversed);
}

}  // namespace engine
