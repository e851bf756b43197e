/*
 * Keeps one element per target, holding the actions that run on it, and steps them once per
 * update. The list fixes the stepping order, while the map finds an element by its target. Removal
 * only empties a slot and sets a flag; compact later closes the gaps and drops elements left
 * without actions. While update runs, compaction is held back, so a step may add or remove actions
 * without shifting the slots being walked.
 */
#include "engine/ActionManager.h"

#include <algorithm>

#include "engine/Action.h"
#include "engine/base/Assert.h"

namespace engine {

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() { removeAllActions(); }

ActionManager::Element* ActionManager::find(const Node* target) const {
  auto found = m_byTarget.find(target);
  return found == m_byTarget.end() ? nullptr : found->second;
}

// The paused argument counts only when the target has no element yet; an existing element keeps
// its own state. An element emptied earlier in the same frame is still in the map and is reused.
void ActionManager::addAction(Action* action, Node* target, bool paused) {
  if (!KOB_ASSERT(action && target)) return;
  Element* element = find(target);
  if (!element) {
    m_elements.push_back(std::make_unique<Element>());
    element = m_elements.back().get();
    element->target = target;
    element->paused = paused;
    // One retain per element, however many actions it holds; compact gives it back when the last
    // action is gone.
    target->retain();
    m_byTarget[target] = element;
  }
  // The same action twice on one node would be stepped twice a frame.
  if (!KOB_ASSERT(std::find(element->actions.begin(), element->actions.end(), action) == element->actions.end())) {
    return;
  }
  action->retain();
  element->actions.push_back(action);
  action->startWithTarget(target);
}

// Leaves a null in place of the action so that the indexes of the others stay valid. An empty slot
// is skipped, so removing twice releases only once.
void ActionManager::removeAt(Element& element, std::size_t index) {
  Action* action = element.actions[index];
  if (!action) return;
  element.actions[index] = nullptr;
  // Through the pool: the action may be the one being stepped right now.
  action->autorelease();
  m_needsCompaction = true;
}

void ActionManager::removeAllActions() {
  for (auto& element : m_elements) {
    for (std::size_t i = 0; i < element->actions.size(); ++i) removeAt(*element, i);
  }
  compact();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
  Element* element = find(target);
  if (!element) return;
  for (std::size_t i = 0; i < element->actions.size(); ++i) removeAt(*element, i);
  compact();
}

void ActionManager::removeAction(Action* action) {
  if (!action) return;
  Element* element = find(action->getOriginalTarget());
  if (!element) return;
  for (std::size_t i = 0; i < element->actions.size(); ++i) {
    if (element->actions[i] == action) {
      removeAt(*element, i);
      break;
    }
  }
  compact();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
  Element* element = find(target);
  if (!element) return;
  for (std::size_t i = 0; i < element->actions.size(); ++i) {
    if (element->actions[i] && element->actions[i]->getTag() == tag) {
      removeAt(*element, i);
      break;
    }
  }
  compact();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
  const Element* element = find(target);
  if (!element) return nullptr;
  for (Action* action : element->actions) {
    if (action && action->getTag() == tag) return action;
  }
  return nullptr;
}

unsigned int ActionManager::numberOfRunningActionsInTarget(const Node* target) const {
  const Element* element = find(target);
  if (!element) return 0;
  return static_cast<unsigned int>(
      std::count_if(element->actions.begin(), element->actions.end(), [](const Action* a) { return a != nullptr; }));
}

// Null slots are passed over, since an action removed during the current frame stays in the list
// as null until compaction.
bool ActionManager::hasRunningActions() const {
  for (const std::unique_ptr<Element>& element : m_elements) {
    if (element->paused) continue;
    for (const Action* action : element->actions) {
      if (action != nullptr) return true;
    }
  }
  return false;
}

void ActionManager::pauseTarget(Node* target) {
  if (Element* element = find(target)) element->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
  if (Element* element = find(target)) element->paused = false;
}

void ActionManager::update(float deltaSeconds) {
  // A nested call would step actions twice in a frame and clear the flag while the outer loop
  // still relies on it.
  if (!KOB_ASSERT(!m_updating)) return;
  m_updating = true;
  // Counts taken now: what is added during this frame starts in the next.
  const std::size_t elementCount = m_elements.size();
  for (std::size_t e = 0; e < elementCount; ++e) {
    // Adding an action for a new target may reallocate the list, so the element is fetched by
    // index each time. The element itself is on the heap and does not move, so this pointer holds
    // through the steps.
    Element* element = m_elements[e].get();
    if (element->paused) continue;
    const std::size_t actionCount = element->actions.size();
    for (std::size_t i = 0; i < actionCount; ++i) {
      Action* action = element->actions[i];
      if (!action) continue;
      // Keeps the action alive through its own step and the checks after it, even if the step
      // removes it.
      action->retain();
      action->step(deltaSeconds);
      // Still listed (not removed by its own step) and finished.
      if (element->actions[i] == action && action->isDone()) {
        action->stop();
        removeAt(*element, i);
      }
      action->release();
      // A step may pause its own target; the remaining actions then wait until it is resumed.
      if (element->paused) break;
    }
  }
  m_updating = false;
  compact();
}

// Does nothing during update; the call at the end of update catches up on removals made by the
// steps.
void ActionManager::compact() {
  if (m_updating || !m_needsCompaction) return;
  m_needsCompaction = false;
  std::vector<std::unique_ptr<Element>> kept;
  kept.reserve(m_elements.size());
  for (auto& element : m_elements) {
    auto& actions = element->actions;
    actions.erase(std::remove(actions.begin(), actions.end(), nullptr), actions.end());
    if (actions.empty()) {
      // The map entry goes before the element is destroyed, so find cannot return a dangling
      // pointer.
      m_byTarget.erase(element->target);
      element->target->autorelease();
    } else {
      // Moving the owner leaves the element at its address, so the map's pointers stay right and
      // the order is kept.
      kept.push_back(std::move(element));
    }
  }
  m_elements.swap(kept);
}

}  // namespace engine
