/*
 * Turns platform touch input into delegate calls. A new finger gets a `Touch` and is offered to
 * the handlers in order; each one that claims it notes the id, and later phases go only to
 * handlers holding that id. `m_dispatching` counts the handouts in progress, and while it is above
 * zero removals are only marked and additions wait in `m_toAdd`. The outermost handout then calls
 * `finishDispatch` to apply them.
 */
#include "engine/TouchDispatcher.h"

#include <algorithm>

#include "engine/Director.h"
#include "engine/Touch.h"
#include "engine/base/Assert.h"

namespace engine {

void TouchDispatcher::addTargetedDelegate(TargetedTouchDelegate* delegate, int priority, bool swallowsTouches) {
  if (!KOB_ASSERT(delegate)) return;
  if (isRegistered(delegate)) return;
  // A delegate that is not a `Ref` gives null here and is not kept alive, so it must be removed
  // before it is destroyed.
  Ref* retained = dynamic_cast<Ref*>(delegate);
  if (retained) retained->retain();
  Handler handler{delegate, retained, priority, swallowsTouches, m_nextOrder++, {}, false};
  // Growing `m_handlers` now could move the elements that the running loops refer to.
  if (m_dispatching > 0) {
    m_toAdd.push_back(handler);
    return;
  }
  m_handlers.push_back(handler);
  sortHandlers();
}

void TouchDispatcher::sortHandlers() {
  std::stable_sort(m_handlers.begin(), m_handlers.end(), [](const Handler& a, const Handler& b) {
    // Priorities 0, 0 and -1 registered in that order end up as -1, the second 0, the first 0.
    if (a.priority != b.priority) return a.priority < b.priority;
    return a.order > b.order;
  });
}

// Marks first and erases later, so a delegate may remove itself from its own callback: its
// reference is held until the handout is over.
void TouchDispatcher::removeDelegate(TargetedTouchDelegate* delegate) {
  for (std::vector<Handler>* list : {&m_handlers, &m_toAdd}) {
    for (Handler& handler : *list) {
      if (handler.delegate == delegate && !handler.removed) handler.removed = true;
    }
  }
  if (m_dispatching == 0) finishDispatch();
}

void TouchDispatcher::removeAllDelegates() {
  for (Handler& handler : m_handlers) handler.removed = true;
  for (Handler& handler : m_toAdd) handler.removed = true;
  if (m_dispatching == 0) finishDispatch();
}

void TouchDispatcher::setPriority(int priority, TargetedTouchDelegate* delegate) {
  for (Handler& handler : m_handlers) {
    if (handler.delegate == delegate && !handler.removed) handler.priority = priority;
  }
  for (Handler& handler : m_toAdd) {
    if (handler.delegate == delegate && !handler.removed) handler.priority = priority;
  }
  // During a handout the new priority waits for the sort in `finishDispatch`, so no handler is
  // skipped or visited twice.
  if (m_dispatching == 0) sortHandlers();
}

bool TouchDispatcher::isRegistered(const TargetedTouchDelegate* delegate) const {
  for (const std::vector<Handler>* list : {&m_handlers, &m_toAdd}) {
    for (const Handler& handler : *list) {
      // Marked handlers do not count, so a delegate removed during a handout can be registered
      // again before it ends.
      if (handler.delegate == delegate && !handler.removed) return true;
    }
  }
  return false;
}

// Applies the waiting changes; call it only when `m_dispatching` is 0. References are gathered in
// a local list, so both member lists are complete again before a release runs foreign code.
void TouchDispatcher::finishDispatch() {
  std::vector<Ref*> toRelease;
  // A partition keeps the removed handlers intact behind the kept ones, where their `retained`
  // pointers are still read.
  auto removedFirst = std::stable_partition(m_handlers.begin(), m_handlers.end(),
                                            [](const Handler& handler) { return !handler.removed; });
  for (auto it = removedFirst; it != m_handlers.end(); ++it) {
    if (it->retained) toRelease.push_back(it->retained);
  }
  m_handlers.erase(removedFirst, m_handlers.end());
  for (Handler& handler : m_toAdd) {
    if (handler.removed) {
      if (handler.retained) toRelease.push_back(handler.retained);
    } else {
      m_handlers.push_back(handler);
    }
  }
  m_toAdd.clear();
  sortHandlers();
  // Last: a release may destroy a layer whose destructor unregisters again.
  for (Ref* ref : toRelease) ref->release();
}

Touch* TouchDispatcher::findTouch(int id) const {
  for (Touch* touch : m_touches) {
    if (touch->getID() == id) return touch;
  }
  return nullptr;
}

void TouchDispatcher::forgetTouch(int id) {
  for (auto it = m_touches.begin(); it != m_touches.end(); ++it) {
    if ((*it)->getID() == id) {
      Touch* touch = *it;
      // Out of the list before the release, so the list does not hold a pointer to a destroyed
      // touch.
      m_touches.erase(it);
      touch->release();
      return;
    }
  }
}

// A finger that lands while events are off gets no `Touch`, so its later moves and its end find
// nothing and are ignored.
void TouchDispatcher::touchBegan(int id, const Point& viewPoint) {
  if (!m_dispatchEvents) return;
  // A finger that never reported its end starts again.
  if (findTouch(id)) touchCancelled(id, viewPoint);
  Touch* touch = new Touch(id, Director::sharedDirector()->convertToGL(viewPoint));
  m_touches.push_back(touch);
  // A second reference besides the list's: a callback may end this touch and make `forgetTouch`
  // drop the other one.
  touch->retain();
  ++m_dispatching;
  for (std::size_t i = 0; i < m_handlers.size(); ++i) {
    if (m_handlers[i].removed) continue;
    TargetedTouchDelegate* delegate = m_handlers[i].delegate;
    if (delegate->touchBegan(touch)) {
      // The handler list does not move while dispatching: additions wait.
      // A claimer that removed itself still keeps the touch from the others.
      Handler& handler = m_handlers[i];
      handler.claimed.push_back(id);
      if (handler.swallows) break;
    }
  }
  --m_dispatching;
  // A nested handout goes from 2 to 1 here and leaves the changes to the outer one.
  if (m_dispatching == 0) finishDispatch();
  touch->release();
}

// Serves the phases after the beginning, going by the claims noted in `touchBegan` instead of
// asking the delegates again.
void TouchDispatcher::dispatchLater(Touch* touch, Phase phase) {
  touch->retain();
  ++m_dispatching;
  const int id = touch->getID();
  for (std::size_t i = 0; i < m_handlers.size(); ++i) {
    Handler& handler = m_handlers[i];
    auto claimed = std::find(handler.claimed.begin(), handler.claimed.end(), id);
    if (claimed == handler.claimed.end()) continue;
    // Erased before the callback, so a new finger with the same id does not inherit this claim.
    if (phase != Phase::Moved) handler.claimed.erase(claimed);
    const bool swallows = handler.swallows;
    if (!handler.removed) {
      TargetedTouchDelegate* delegate = handler.delegate;
      switch (phase) {
        case Phase::Moved: delegate->touchMoved(touch); break;
        case Phase::Ended: delegate->touchEnded(touch); break;
        case Phase::Cancelled: delegate->touchCancelled(touch); break;
      }
    }
    if (swallows) break;
  }
  --m_dispatching;
  if (m_dispatching == 0) finishDispatch();
  touch->release();
}

void TouchDispatcher::touchMoved(int id, const Point& viewPoint) {
  Touch* touch = findTouch(id);
  // With events off the stored location stays too, so the next delivered move covers the gap: last
  // seen at x 10, then 20 unseen, then 40 gives a delta of 30.
  if (!touch || !m_dispatchEvents) return;
  touch->setLocation(Director::sharedDirector()->convertToGL(viewPoint));
  dispatchLater(touch, Phase::Moved);
}

void TouchDispatcher::touchEnded(int id, const Point& viewPoint) {
  Touch* touch = findTouch(id);
  if (!touch) return;
  touch->setLocation(Director::sharedDirector()->convertToGL(viewPoint));
  if (m_dispatchEvents) dispatchLater(touch, Phase::Ended);
  // Done even with events off, since the finger has left the screen.
  forgetTouch(id);
}

void TouchDispatcher::touchCancelled(int id, const Point& viewPoint) {
  Touch* touch = findTouch(id);
  if (!touch) return;
  touch->setLocation(Director::sharedDirector()->convertToGL(viewPoint));
  if (m_dispatchEvents) dispatchLater(touch, Phase::Cancelled);
  forgetTouch(id);
}

}  // namespace engine
