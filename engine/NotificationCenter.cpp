/*
 * Keeps one shared list of observers and calls those whose name, and sender if set, match a post.
 * Removal only flags an entry, and compact() erases flagged ones when no post is running, so the
 * index walk in postNotification() stays valid while callbacks add or remove observers.
 */
#include "engine/NotificationCenter.h"

#include <algorithm>

namespace engine {

NotificationCenter* NotificationCenter::sharedNotificationCenter() {
  static NotificationCenter* s_center = new NotificationCenter();
  return s_center;
}

void NotificationCenter::addObserver(Ref* target, MemberCallback<Ref*> callback, const std::string& name,
                                     Ref* sender) {
  if (!target || !callback) return;
  for (const Observer& observer : m_observers) {
    // Flagged entries do not count as duplicates, so an observer removed during a post can be
    // added again at once.
    if (!observer.removed && observer.target == target && observer.name == name && observer.callback == callback) {
      return;
    }
  }
  m_observers.push_back({target, callback, name, sender, false});
}

void NotificationCenter::removeObserver(Ref* target, const std::string& name) {
  for (Observer& observer : m_observers) {
    if (observer.target == target && observer.name == name) observer.removed = true;
  }
  compact();
}

int NotificationCenter::removeAllObservers(Ref* target) {
  int removed = 0;
  for (Observer& observer : m_observers) {
    if (observer.target == target && !observer.removed) {
      observer.removed = true;
      ++removed;
    }
  }
  compact();
  return removed;
}

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
  // A depth count rather than a flag, because a callback may post again; only the outermost post
  // brings it back to 0.
  ++m_posting;
  const std::size_t count = m_observers.size();
  for (std::size_t i = 0; i < count; ++i) {
    // A copy, since a callback that adds an observer can reallocate the vector.
    const Observer observer = m_observers[i];
    if (observer.removed || observer.name != name) continue;
    if (observer.sender && observer.sender != object) continue;
    // Keeps the target alive through its own callback, which may drop the last other reference.
    observer.target->retain();
    observer.callback(observer.target, object);
    observer.target->release();
  }
  --m_posting;
  compact();
}

void NotificationCenter::compact() {
  if (m_posting > 0) return;
  m_observers.erase(std::remove_if(m_observers.begin(), m_observers.end(), [](const Observer& o) { return o.removed; }),
                    m_observers.end());
}

}  // namespace engine
