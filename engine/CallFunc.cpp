/*
 * Builds instant actions that run a stored function from `update`, either plain or given the
 * action's node. A target, when there is one, is retained in `create` and released in the
 * destructor, and `reverse` yields a fresh action that makes the same call.
 */
#include "engine/CallFunc.h"

namespace engine {

CallFunc* CallFunc::create(std::function<void()> function) { return create(nullptr, std::move(function)); }

CallFunc* CallFunc::create(Ref* target, std::function<void()> function) {
  CallFunc* action = new CallFunc();
  action->m_function = std::move(function);
  action->m_retainedTarget = target;
  if (target) target->retain();
  action->autorelease();
  return action;
}

CallFunc::~CallFunc() {
  if (m_retainedTarget) m_retainedTarget->release();
}

void CallFunc::update(float /*t*/) {
  if (m_function) m_function();
}

FiniteTimeAction* CallFunc::reverse() const { return CallFunc::create(m_retainedTarget, m_function); }

CallFuncN* CallFuncN::create(std::function<void(Node*)> function) {
  CallFuncN* action = new CallFuncN();
  action->m_function = std::move(function);
  action->autorelease();
  return action;
}

CallFuncN* CallFuncN::create(Ref* target, MemberCallback<Node*> callback) {
  CallFuncN* action = create([target, callback](Node* sender) { invoke(target, callback, sender); });
  action->m_retainedTarget = target;
  if (target) target->retain();
  return action;
}

CallFuncN::~CallFuncN() {
  if (m_retainedTarget) m_retainedTarget->release();
}

void CallFuncN::update(float /*t*/) {
  if (m_function) m_function(m_target);
}

// The copied `m_function` may already hold the target in its lambda as a bare pointer, so the new
// action takes its own retain; without it the target could die with this action while the reversed
// one still calls it.
FiniteTimeAction* CallFuncN::reverse() const {
  CallFuncN* action = CallFuncN::create(m_function);
  action->m_retainedTarget = m_retainedTarget;
  if (m_retainedTarget) m_retainedTarget->retain();
  return action;
}

}  // namespace engine
