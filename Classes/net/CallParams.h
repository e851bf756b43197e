#pragma once

#include <array>
#include <cstddef>
#include <new>
#include <string>

#include "engine/base/Create.h"
#include "engine/base/MemberCallback.h"
#include "net/ApiParams.h"

class ErrorState;

/// What every server call's parameter object holds besides its texts: the
/// object to report to, kept alive while the parameter object lives, and its
/// completion member.
class CallParams : public ApiParams {
 public:
  using Callback = engine::MemberCallback<ErrorState*>;

  /// Calls the completion member on the target; nothing happens without either.
  virtual void invokeCallback(ErrorState* state);

  engine::Ref* getTarget() const { return m_target; }

 protected:
  CallParams() = default;
  ~CallParams() override;

  /// Retains the new target before releasing the old one, so passing the
  /// same target again is safe.
  void setTarget(engine::Ref* target, Callback callback);

 private:
  engine::Ref* m_target = nullptr;  ///< retained
  Callback m_callback = nullptr;
};

/// A parameter object with the call's `N` text arguments, in the order of
/// the GameState operation.
template <class Self, std::size_t N>
class TextCallParams : public CallParams {
 public:
  using Texts = std::array<std::string, N>;

  /// A new object, autoreleased: for the main thread, like every create().
  static Self* paramsWithParams(const Texts& texts, engine::Ref* target, Callback callback) {
    return engine::createWith<Self>(&Self::initWithParams, texts, target, callback);
  }

  /// A new object whose one reference belongs to the caller: what a call
  /// hands to its worker, from any thread.
  static Self* ownedWithParams(const Texts& texts, engine::Ref* target, Callback callback) {
    Self* params = new (std::nothrow) Self();
    if (params != nullptr && !params->initWithParams(texts, target, callback)) {
      params->release();
      return nullptr;
    }
    return params;
  }

  virtual bool initWithParams(const Texts& texts, engine::Ref* target, Callback callback) {
    m_texts = texts;
    setTarget(target, callback);
    return true;
  }

 protected:
  const std::string& text(std::size_t index) const { return m_texts[index]; }

 private:
  Texts m_texts;
};
