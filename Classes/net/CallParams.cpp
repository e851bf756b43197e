/*
 * Pairs one retain in setTarget with one release, made at the next setTarget or in the destructor;
 * a null target skips both.
 */
#include "net/CallParams.h"

#include "net/ErrorState.h"

CallParams::~CallParams() {
  if (m_target != nullptr) m_target->release();
}

void CallParams::invokeCallback(ErrorState* state) { engine::invoke(m_target, m_callback, state); }

void CallParams::setTarget(engine::Ref* target, Callback callback) {
  if (target != nullptr) target->retain();
  if (m_target != nullptr) m_target->release();
  m_target = target;
  m_callback = callback;
}
