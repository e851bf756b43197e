#pragma once

#include "engine/KeypadDispatcher.h"
#include "engine/Node.h"
#include "engine/TouchDelegate.h"

namespace engine {

/// A full-window node that can take touches and the hardware keys. Touches
/// are registered when the layer enters the running scene (before its
/// children, so a child's menu at the same priority gets touches first) and
/// unregistered when it leaves.
class Layer : public Node, public TargetedTouchDelegate, public KeypadDelegate {
 public:
  static Layer* create();
  bool init() override;

  /// Registers for touches while running; the default registers this layer
  /// as a targeted delegate with its priority and swallowing.
  virtual void registerWithTouchDispatcher();
  void setTouchEnabled(bool enabled);
  bool isTouchEnabled() const { return m_touchEnabled; }
  /// Re-registers at once when touches are on and the layer is running.
  void setTouchPriority(int priority);
  int getTouchPriority() const { return m_touchPriority; }
  void setSwallowsTouches(bool swallows);
  bool isSwallowsTouches() const { return m_swallowsTouches; }
  /// The back and menu keys reach `keyBackClicked` and `keyMenuClicked`.
  void setKeypadEnabled(bool enabled);
  bool isKeypadEnabled() const { return m_keypadEnabled; }

  void onEnter() override;
  void onExit() override;

 protected:
  bool m_touchEnabled = false;
  int m_touchPriority = 0;
  bool m_swallowsTouches = true;
  bool m_keypadEnabled = false;
};

}  // namespace engine
