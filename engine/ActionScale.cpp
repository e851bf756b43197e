/*
 * Scales a node on both axes by blending from the scale it has when the action starts. ScaleTo and
 * ScaleBy share the fields and update; they differ in how the start turns the end values into
 * deltas.
 */
#include "engine/ActionScale.h"

namespace engine {

ScaleTo* ScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
  ScaleTo* action = new ScaleTo();
  action->initWithDuration(duration);
  action->m_endX = scaleX;
  action->m_endY = scaleY;
  action->autorelease();
  return action;
}

void ScaleTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  m_startX = target->getScaleX();
  m_startY = target->getScaleY();
  m_deltaX = m_endX - m_startX;
  m_deltaY = m_endY - m_startY;
}

void ScaleTo::update(float t) {
  m_target->setScaleX(m_startX + m_deltaX * t);
  m_target->setScaleY(m_startY + m_deltaY * t);
}

ScaleBy* ScaleBy::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY) {
  ScaleBy* action = new ScaleBy();
  action->initWithDuration(duration);
  action->m_endX = scaleX;
  action->m_endY = scaleY;
  action->autorelease();
  return action;
}

// Here m_endX and m_endY are factors, not final scales. With a start of 2 and a factor of 3 the
// delta is 2 * 3 - 2 = 4, so the node ends at 6.
void ScaleBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  m_startX = target->getScaleX();
  m_startY = target->getScaleY();
  m_deltaX = m_startX * m_endX - m_startX;
  m_deltaY = m_startY * m_endY - m_startY;
}

FiniteTimeAction* ScaleBy::reverse() const {
  // A factor of zero has no reciprocal, so no scaling can undo it.
  if (m_endX == 0.0f || m_endY == 0.0f) return FiniteTimeAction::reverse();
  return ScaleBy::create(m_duration, 1.0f / m_endX, 1.0f / m_endY);
}

}  // namespace engine
