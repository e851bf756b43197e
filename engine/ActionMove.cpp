/*
 * Moves a node in a straight line from the position it has when the action starts. Each update
 * computes the position from that recorded start, so rounding does not build up over frames.
 */
#include "engine/ActionMove.h"

namespace engine {

MoveBy* MoveBy::create(float duration, const Point& delta) {
  MoveBy* action = new MoveBy();
  action->initWithDuration(duration);
  action->m_delta = delta;
  action->autorelease();
  return action;
}

void MoveBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  m_start = target->getPosition();
}

void MoveBy::update(float t) { m_target->setPosition(m_start + m_delta * t); }

FiniteTimeAction* MoveBy::reverse() const { return MoveBy::create(m_duration, Point(-m_delta.x, -m_delta.y)); }

MoveTo* MoveTo::create(float duration, const Point& position) {
  MoveTo* action = new MoveTo();
  action->initWithDuration(duration);
  action->m_end = position;
  action->autorelease();
  return action;
}

void MoveTo::startWithTarget(Node* target) {
  MoveBy::startWithTarget(target);
  // The base call must come first, as it sets m_start. From (10, 0) to (30, 0) the delta is (20,
  // 0).
  m_delta = m_end - m_start;
}

FiniteTimeAction* MoveTo::reverse() const { return FiniteTimeAction::reverse(); }

}  // namespace engine
