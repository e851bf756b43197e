#pragma once

#include <string>
#include <vector>

#include "engine/base/MemberCallback.h"

namespace engine {

/// Named notifications to the objects that listen for them, on the main
/// thread. Observers are not retained: remove them before they die.
class NotificationCenter {
 public:
  static NotificationCenter* sharedNotificationCenter();

  /// `callback` gets the posted object. A `sender` limits it to posts from
  /// that object. The same target, name and callback are added once.
  void addObserver(Ref* target, MemberCallback<Ref*> callback, const std::string& name, Ref* sender = nullptr);
  void removeObserver(Ref* target, const std::string& name);
  /// The number of observations removed.
  int removeAllObservers(Ref* target);
  /// Calls the observers in the order they were added; ones added meanwhile
  /// wait for the next post, ones removed meanwhile are skipped.
  void postNotification(const std::string& name, Ref* object = nullptr);

 private:
  struct Observer {
    Ref* target;
    MemberCallback<Ref*> callback;
    std::string name;
    Ref* sender;
    bool removed;
  };
  void compact();

  std::vector<Observer> m_observers;
  int m_posting = 0;
};

}  // namespace engine
