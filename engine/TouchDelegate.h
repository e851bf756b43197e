#pragma once

namespace engine {

class Touch;

/// Receives single touches from the touch dispatcher. Returning true from
/// `touchBegan` claims the touch: this delegate then gets its moves and its
/// end, and with swallowing no later delegate sees it at all.
class TargetedTouchDelegate {
 public:
  virtual ~TargetedTouchDelegate() = default;
  virtual bool touchBegan(Touch* /*touch*/) { return false; }
  virtual void touchMoved(Touch* /*touch*/) {}
  virtual void touchEnded(Touch* /*touch*/) {}
  virtual void touchCancelled(Touch* /*touch*/) {}
};

}  // namespace engine
