/*
 * Chains retained actions into one interval by storing the second at which each begins. `update`
 * turns overall progress into seconds and moves a cursor forward through the list, starting an
 * action only when it is reached, after its predecessor was stopped. Only the action in progress
 * needs stopping, and a new start rewinds the cursor.
 */
#include "engine/Sequence.h"

#include "engine/base/Log.h"

namespace engine {

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
  return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
  Sequence* sequence = new Sequence();
  float total = 0.0f;
  for (FiniteTimeAction* action : actions) {
    if (!action) {
      log("engine: a sequence was given a null action; it is left out");
      continue;
    }
    action->retain();
    sequence->m_actions.push_back(action);
    // Durations 1, 0 and 2 give starts 0, 1 and 1, and a total of 3.
    sequence->m_starts.push_back(total);
    total += action->getDuration();
  }
  if (sequence->m_actions.empty()) {
    // Not autoreleased yet, so the reference from `new` is dropped directly.
    sequence->release();
    return nullptr;
  }
  sequence->initWithDuration(total);
  sequence->autorelease();
  return sequence;
}

Sequence* Sequence::createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
  return create({first, second});
}

Sequence::~Sequence() {
  for (FiniteTimeAction* action : m_actions) action->release();
}

void Sequence::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  m_current = 0;
  m_currentStarted = false;
}

void Sequence::stop() {
  if (m_currentStarted && m_current < m_actions.size()) m_actions[m_current]->stop();
  m_currentStarted = false;
  ActionInterval::stop();
}

void Sequence::update(float t) {
  const float now = t * m_duration;
  while (m_current < m_actions.size() && m_target) {
    FiniteTimeAction* action = m_actions[m_current];
    const float start = m_starts[m_current];
    const float length = action->getDuration();
    if (!m_currentStarted) {
      if (now < start && t < 1.0f) break;
      action->startWithTarget(m_target);
      m_currentStarted = true;
    }
    // One long frame may end several actions: with durations 1, 0 and 2, now = 2 ends the first
    // two and updates the third at 0.5. Testing t as well ends the last one even if rounding
    // leaves `now` short.
    if (t >= 1.0f || now >= start + length) {
      action->update(1.0f);
      action->stop();
      ++m_current;
      m_currentStarted = false;
      continue;
    }
    action->update(length > 0.0f ? (now - start) / length : 1.0f);
    break;
  }
}

FiniteTimeAction* Sequence::reverse() const {
  std::vector<FiniteTimeAction*> reversed;
  // A null reverse is left out by `create`.
  for (auto it = m_actions.rbegin(); it != m_actions.rend(); ++it) reversed.push_back((*it)->reverse());
  return create(reversed);
}

}  // namespace engine
