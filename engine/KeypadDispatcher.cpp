/*
 * Keeps an ordered list of key delegates and calls each live one per key press. Delegates may add
 * or remove themselves and others from inside a call, so removal only marks an entry, and
 * finishDispatch erases the marked ones when the outermost dispatch is over.
 */
#include "engine/KeypadDispatcher.h"

#include <algorithm>

#include "engine/base/Assert.h"
#include "engine/base/Ref.h"

namespace engine {

void KeypadDispatcher::addDelegate(KeypadDelegate* delegate) {
  if (!KOB_ASSERT(delegate) || isRegistered(delegate)) return;
  // A delegate that is also a Ref is kept alive by its entry; any other must be removed before it
  // is destroyed.
  Ref* retained = dynamic_cast<Ref*>(delegate);
  if (retained) retained->retain();
  m_entries.push_back({delegate, retained, false});
}

void KeypadDispatcher::removeDelegate(KeypadDelegate* delegate) {
  for (Entry& entry : m_entries) {
    if (entry.delegate == delegate) entry.removed = true;
  }
  if (m_dispatching == 0) finishDispatch();
}

bool KeypadDispatcher::isRegistered(const KeypadDelegate* delegate) const {
  return std::any_of(m_entries.begin(), m_entries.end(),
                     [&](const Entry& entry) { return entry.delegate == delegate && !entry.removed; });
}

void KeypadDispatcher::dispatchBackClicked() { dispatch(true); }
void KeypadDispatcher::dispatchMenuClicked() { dispatch(false); }

void KeypadDispatcher::dispatch(bool back) {
  ++m_dispatching;
  // The count is fixed up front and entries are reached by index, since a delegate added during
  // the loop may reallocate the vector.
  const std::size_t count = m_entries.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (m_entries[i].removed) continue;
    KeypadDelegate* delegate = m_entries[i].delegate;
    if (back) {
      delegate->keyBackClicked();
    } else {
      delegate->keyMenuClicked();
    }
  }
  --m_dispatching;
  if (m_dispatching == 0) finishDispatch();
}

void KeypadDispatcher::finishDispatch() {
  std::vector<Ref*> toRelease;
  for (const Entry& entry : m_entries) {
    if (entry.removed && entry.retained) toRelease.push_back(entry.retained);
  }
  m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(), [](const Entry& e) { return e.removed; }),
                  m_entries.end());
  // Releasing comes after the erase because it may destroy a delegate whose destructor calls back
  // into this dispatcher.
  for (Ref* ref : toRelease) ref->release();
}

}  // namespace engine
