/*
 * Turns a node by blending from the angle recorded at the start. RotateTo derives its delta then,
 * while RotateBy uses the given angle as it is, so 720 makes two full turns.
 */
#include "engine/ActionRotate.h"

#include <cmath>

namespace engine {

RotateTo* RotateTo::create(float duration, float degrees) {
  RotateTo* action = new RotateTo();
  action->initWithDuration(duration);
  action->m_end = degrees;
  action->autorelease();
  return action;
}

void RotateTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  m_start = target->getRotation();
  // Drops whole turns but keeps the sign: 370 becomes 10 and -370 becomes -10.
  m_start = m_start > 0 ? std::fmod(m_start, 360.0f) : std::fmod(m_start, -360.0f);
  m_delta = m_end - m_start;
  // From 350 to 10 the raw delta is -340; adding a turn gives 20, the shorter way.
  if (m_delta > 180.0f) m_delta -= 360.0f;
  if (m_delta < -180.0f) m_delta += 360.0f;
}

void RotateTo::update(float t) { m_target->setRotation(m_start + m_delta * t); }

RotateBy* RotateBy::create(float duration, float degrees) {
  RotateBy* action = new RotateBy();
  action->initWithDuration(duration);
  action->m_delta = degrees;
  action->autorelease();
  return action;
}

void RotateBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  m_start = target->getRotation();
}

void RotateBy::update(float t) { m_target->setRotation(m_start + m_delta * t); }

FiniteTimeAction* RotateBy::reverse() const { return RotateBy::create(m_duration, -m_delta); }

}  // namespace engine
