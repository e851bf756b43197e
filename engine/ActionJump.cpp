/*
 * Moves a node along a straight line and adds a parabolic lift for each hop. The start position is
 * recorded when the action starts, and update works out each position from that record, not from
 * where the node is now. JumpTo takes its delta from its end point at the start and shares the
 * rest.
 */
#include "engine/ActionJump.h"

#include <cmath>

namespace engine {

JumpBy* JumpBy::create(float duration, const Point& delta, float height, int jumps) {
  JumpBy* action = new JumpBy();
  action->initWithDuration(duration);
  action->m_delta = delta;
  action->m_height = height;
  action->m_jumps = jumps > 0 ? jumps : 1;
  action->autorelease();
  return action;
}

void JumpBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  m_start = target->getPosition();
}

void JumpBy::update(float t) {
  // With 2 jumps, t = 0.25 gives hop 0.5 and the full height, as 4 * 0.5 * 0.5 = 1; t = 0.5 gives
  // hop 0, back on the line.
  const float hop = std::fmod(t * static_cast<float>(m_jumps), 1.0f);
  // At t = 1 the last hop has landed: fmod would start a new one.
  const float lift = t >= 1.0f ? 0.0f : m_height * 4.0f * hop * (1.0f - hop);
  m_target->setPosition(Point(m_start.x + m_delta.x * t, m_start.y + m_delta.y * t + lift));
}

FiniteTimeAction* JumpBy::reverse() const {
  return JumpBy::create(m_duration, Point(-m_delta.x, -m_delta.y), m_height, m_jumps);
}

JumpTo* JumpTo::create(float duration, const Point& position, float height, int jumps) {
  JumpTo* action = new JumpTo();
  action->initWithDuration(duration);
  action->m_end = position;
  action->m_height = height;
  action->m_jumps = jumps > 0 ? jumps : 1;
  action->autorelease();
  return action;
}

void JumpTo::startWithTarget(Node* target) {
  JumpBy::startWithTarget(target);
  m_delta = m_end - m_start;
}

FiniteTimeAction* JumpTo::reverse() const { return FiniteTimeAction::reverse(); }

}  // namespace engine
