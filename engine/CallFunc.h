#pragma once

#include <functional>

#include "engine/ActionInstant.h"

namespace engine {

/// Calls a function when reached. The member forms retain their target
/// until the action dies, so a callback never reaches a destroyed object.
class CallFunc : public ActionInstant {
 public:
  static CallFunc* create(std::function<void()> function);
  /// `function` runs with `target` kept alive.
  static CallFunc* create(Ref* target, std::function<void()> function);
  /// `CallFunc::create<&LogoLayer::callFunction>(this)` for `void callFunction()`.
  template <auto Method, class Target>
  static CallFunc* create(Target* target) {
    return create(target, [target] { (target->*Method)(); });
  }

  void update(float t) override;
  FiniteTimeAction* reverse() const override;

 protected:
  ~CallFunc() override;

 private:
  std::function<void()> m_function;
  Ref* m_retainedTarget = nullptr;
};

/// Calls a function with the node the action runs on.
class CallFuncN : public ActionInstant {
 public:
  static CallFuncN* create(std::function<void(Node*)> function);
  /// `CallFuncN::create(this, memberCallback<&GameLayer::onSlideEnd>())` for
  /// `void onSlideEnd(Node* sender)`; the target is retained.
  static CallFuncN* create(Ref* target, MemberCallback<Node*> callback);

  void update(float t) override;
  FiniteTimeAction* reverse() const override;

 protected:
  ~CallFuncN() override;

 private:
  std::function<void(Node*)> m_function;
  Ref* m_retainedTarget = nullptr;
};

}  // namespace engine
