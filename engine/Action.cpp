/*
 * Default behaviour for actions: bind to a node, count as done at once, change nothing.
 */
#include "engine/Action.h"

#include "engine/base/Log.h"

namespace engine {

void Action::startWithTarget(Node* target) {
  m_target = target;
  // Kept from the first start only; stop() leaves it set.
  if (!m_originalTarget) m_originalTarget = target;
}

void Action::stop() { m_target = nullptr; }

bool Action::isDone() const { return true; }

void Action::step(float /*deltaSeconds*/) {}

void Action::update(float /*t*/) {}

FiniteTimeAction* FiniteTimeAction::reverse() const {
  log("engine: this action has no reverse");
  return nullptr;
}

}  // namespace engine
