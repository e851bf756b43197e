#pragma once

#include <vector>

#include "engine/TouchDelegate.h"
#include "engine/Types.h"

namespace engine {

class Ref;
class Touch;

/// Hands single touches to the registered delegates in priority order:
/// lower numbers first; at equal priority the delegate registered later
/// first. A claimed touch goes on to lower delegates only when the claimer
/// does not swallow. Delegates that are objects of the engine are retained
/// while registered. Changes made while a touch is being handed out take
/// effect after it: a delegate registered meanwhile first sees the next touch.
class TouchDispatcher {
 public:
  void addTargetedDelegate(TargetedTouchDelegate* delegate, int priority, bool swallowsTouches);
  void removeDelegate(TargetedTouchDelegate* delegate);
  void removeAllDelegates();
  void setPriority(int priority, TargetedTouchDelegate* delegate);
  bool isRegistered(const TargetedTouchDelegate* delegate) const;

  /// When false, touches are dropped (the director's pause leaves them on).
  void setDispatchEvents(bool dispatch) { m_dispatchEvents = dispatch; }
  bool isDispatchEvents() const { return m_dispatchEvents; }

  /// Input from the platform, in view coordinates (window units, origin top
  /// left, y down), one finger per id.
  void touchBegan(int id, const Point& viewPoint);
  void touchMoved(int id, const Point& viewPoint);
  void touchEnded(int id, const Point& viewPoint);
  void touchCancelled(int id, const Point& viewPoint);

 private:
  struct Handler {
    TargetedTouchDelegate* delegate;
    Ref* retained;  ///< the delegate as an engine object, or null
    int priority;
    bool swallows;
    unsigned int order;
    std::vector<int> claimed;  ///< ids of the touches this handler claimed
    bool removed;
  };
  enum class Phase { Moved, Ended, Cancelled };

  void dispatchLater(Touch* touch, Phase phase);
  void sortHandlers();
  void finishDispatch();
  Touch* findTouch(int id) const;
  void forgetTouch(int id);

  std::vector<Handler> m_handlers;  ///< sorted: the order touches visit them
  std::vector<Handler> m_toAdd;
  std::vector<Touch*> m_touches;  ///< fingers down, retained
  unsigned int m_nextOrder = 0;
  int m_dispatching = 0;
  bool m_dispatchEvents = true;
};

}  // namespace engine
