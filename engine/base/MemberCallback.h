#pragma once

#include <type_traits>

#include "engine/base/Ref.h"

namespace engine {

/// A member function of an object derived from `Ref`, called on a target
/// object with one argument: how the engine and the game hand results back
/// ("call `target->method(result)` when done"). It is a plain function that
/// turns the target back into the member's own class, which is correct
/// wherever `Ref` sits among the class's bases.
template <class Arg>
using MemberCallback = void (*)(Ref* target, Arg argument);

namespace detail {

template <class Method>
struct MethodTraits;

template <class Target, class Arg>
struct MethodTraits<void (Target::*)(Arg)> {
  using TargetType = Target;
  using ArgType = Arg;
};

template <auto Method>
void callMember(Ref* target, typename MethodTraits<decltype(Method)>::ArgType argument) {
  using Target = typename MethodTraits<decltype(Method)>::TargetType;
  (static_cast<Target*>(target)->*Method)(argument);
}

}  // namespace detail

/// The callback of `&Class::method`: `memberCallback<&Class::method>()`. The
/// same method always gives the same callback, so callbacks compare equal.
template <auto Method>
constexpr MemberCallback<typename detail::MethodTraits<decltype(Method)>::ArgType> memberCallback() {
  static_assert(std::is_base_of<Ref, typename detail::MethodTraits<decltype(Method)>::TargetType>::value,
                "the target must derive from engine::Ref");
  return &detail::callMember<Method>;
}

/// Calls `callback` on `target`; nothing happens when either is null.
template <class Arg>
void invoke(Ref* target, MemberCallback<Arg> callback, Arg argument) {
  if (target && callback) callback(target, argument);
}

}  // namespace engine
