/*
 * Reshapes the progress of an inner action: update() passes its progress through the curve of the
 * concrete class and hands the result to the inner action, which changes the node. The inner
 * action is retained from creation to destruction, and starts and stops together with its wrapper.
 * The curves are stamped out by three macros, for plain, rate and period eases, each pairing a
 * class with the one used for its reverse. Reversing builds a new ease around the reversed inner
 * action and leaves the current one as it was.
 */
#include "engine/ActionEase.h"

#include <cmath>

#include "engine/base/Assert.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kBackOvershoot = 1.70158f;

// Four parabolas of equal steepness, joined where they reach 1. As 7.5625 is 2.75 squared, the
// first arc hits 1 at t = 1/2.75; the later ones dip to 0.75, 0.9375 and 0.984375. For t = 0.5 the
// second arc gives 7.5625 * 0.04545^2 + 0.75, about 0.7656.
float bounceOut(float t) {
  if (t < 1.0f / 2.75f) return 7.5625f * t * t;
  if (t < 2.0f / 2.75f) {
    t -= 1.5f / 2.75f;
    return 7.5625f * t * t + 0.75f;
  }
  if (t < 2.5f / 2.75f) {
    t -= 2.25f / 2.75f;
    return 7.5625f * t * t + 0.9375f;
  }
  t -= 2.625f / 2.75f;
  return 7.5625f * t * t + 0.984375f;
}

// A decaying sine around 1. The quarter-period shift makes the sine -1 at t = 0, so the curve
// starts at 0 whatever the period. With period 0.3, t = 0.15 gives 2^-1.5 + 1, about 1.354, well
// past the end value. The period divides, so it must not be zero.
float elasticOut(float t, float period) {
  // At t = 1 the formula still holds a remnant of the swing of up to 2^-10; returning t lands
  // exactly on the end.
  if (t <= 0.0f || t >= 1.0f) return t;
  const float shift = period / 4.0f;
  return std::pow(2.0f, -10.0f * t) * std::sin((t - shift) * 2.0f * kPi / period) + 1.0f;
}

// Equals 1 - elasticOut(1 - t), so it swings below 0 before the end: about -0.354 at t = 0.85 with
// period 0.3.
float elasticIn(float t, float period) {
  if (t <= 0.0f || t >= 1.0f) return t;
  const float shift = period / 4.0f;
  t -= 1.0f;
  return -std::pow(2.0f, 10.0f * t) * std::sin((t - shift) * 2.0f * kPi / period);
}

// Shared tail of the create functions. They pass a null ease when the action is null, so the
// assertion reports it, the delete does nothing and the caller gets null.
template <class T>
T* wrap(T* ease, ActionInterval* action) {
  if (!KOB_ASSERT(action)) {
    delete ease;
    return nullptr;
  }
  ease->autorelease();
  return ease;
}

}  // namespace

// The duration is copied here, so changing the inner action's duration later does not change the
// ease's.
bool ActionEase::initWithAction(ActionInterval* action) {
  action->retain();
  m_inner = action;
  return initWithDuration(action->getDuration());
}

ActionEase::~ActionEase() {
  if (m_inner) m_inner->release();
}

// Both need the target: the inner action applies the progress to its own m_target, not to the
// wrapper's.
void ActionEase::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  m_inner->startWithTarget(target);
}

// Forwarded because an inner action may have state to restore, as Blink does with visibility.
void ActionEase::stop() {
  m_inner->stop();
  ActionInterval::stop();
}

// Back and elastic curves leave 0..1, so the inner action must cope with progress such as -0.1 or
// 1.3.
void ActionEase::update(float t) { m_inner->update(ease(t)); }

// A null reverse passes through the cast as null, so an inner action that cannot be reversed makes
// the ease irreversible too.
template <class Self>
FiniteTimeAction* ActionEase::reverseAs() const {
  auto* inner = dynamic_cast<ActionInterval*>(m_inner->reverse());
  return inner ? Self::create(inner) : nullptr;
}

// Null is checked before construction because initWithAction dereferences the action.
#define KOB_ENGINE_DEFINE_EASE(Name, Reverse, Formula)          \
  Name* Name::create(ActionInterval* action) {                  \
    if (!action) return wrap<Name>(nullptr, action);            \
    Name* ease = new Name();                                    \
    ease->initWithAction(action);                               \
    return wrap(ease, action);                                  \
  }                                                             \
  FiniteTimeAction* Name::reverse() const { return reverseAs<Reverse>(); } \
  float Name::ease(float t) const { Formula }

// The rate is carried over unchanged to the reverse; the paired formula does the inverting.
#define KOB_ENGINE_DEFINE_RATE_EASE(Name, Reverse, Formula)      \
  Name* Name::create(ActionInterval* action, float rate) {      \
    if (!action) return wrap<Name>(nullptr, action);            \
    Name* ease = new Name();                                    \
    ease->initWithAction(action);                               \
    ease->m_rate = rate;                                        \
    return wrap(ease, action);                                  \
  }                                                             \
  FiniteTimeAction* Name::reverse() const {                     \
    auto* inner = dynamic_cast<ActionInterval*>(m_inner->reverse()); \
    return inner ? Reverse::create(inner, m_rate) : nullptr;    \
  }                                                             \
  float Name::ease(float t) const { Formula }

// Like the rate version, with the period kept so that the reverse swings at the same pace.
#define KOB_ENGINE_DEFINE_PERIOD_EASE(Name, Reverse, Formula)    \
  Name* Name::create(ActionInterval* action, float period) {    \
    if (!action) return wrap<Name>(nullptr, action);            \
    Name* ease = new Name();                                    \
    ease->initWithAction(action);                               \
    ease->m_period = period;                                    \
    return wrap(ease, action);                                  \
  }                                                             \
  FiniteTimeAction* Name::reverse() const {                     \
    auto* inner = dynamic_cast<ActionInterval*>(m_inner->reverse()); \
    return inner ? Reverse::create(inner, m_period) : nullptr;  \
  }                                                             \
  float Name::ease(float t) const { Formula }

// In and out swap on reversal, while the in-out curves are their own partners. With rate 2, t =
// 0.25 gives 0.0625 for EaseIn, 0.5 for EaseOut and 0.125 for EaseInOut, whose second half mirrors
// the first: 0.75 gives 0.875.
KOB_ENGINE_DEFINE_RATE_EASE(EaseIn, EaseOut, return std::pow(t, m_rate);)
KOB_ENGINE_DEFINE_RATE_EASE(EaseOut, EaseIn, return std::pow(t, 1.0f / m_rate);)
KOB_ENGINE_DEFINE_RATE_EASE(EaseInOut, EaseInOut, {
  t *= 2.0f;
  if (t < 1.0f) return 0.5f * std::pow(t, m_rate);
  return 1.0f - 0.5f * std::pow(2.0f - t, m_rate);
})
KOB_ENGINE_DEFINE_EASE(EaseSineIn, EaseSineOut, return 1.0f - std::cos(t * kPi / 2.0f);)
KOB_ENGINE_DEFINE_EASE(EaseSineOut, EaseSineIn, return std::sin(t * kPi / 2.0f);)
KOB_ENGINE_DEFINE_EASE(EaseSineInOut, EaseSineInOut, return -0.5f * (std::cos(kPi * t) - 1.0f);)
KOB_ENGINE_DEFINE_EASE(EaseExponentialIn, EaseExponentialOut,
                       return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f)) - 0.001f;)
KOB_ENGINE_DEFINE_EASE(EaseExponentialOut, EaseExponentialIn,
                       return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);)
KOB_ENGINE_DEFINE_EASE(EaseExponentialInOut, EaseExponentialInOut, {
  if (t <= 0.0f || t >= 1.0f) return t;
  t *= 2.0f;
  if (t < 1.0f) return 0.5f * std::pow(2.0f, 10.0f * (t - 1.0f));
  return 0.5f * (2.0f - std::pow(2.0f, -10.0f * (t - 1.0f)));
})
KOB_ENGINE_DEFINE_EASE(EaseBackIn, EaseBackOut, return t * t * ((kBackOvershoot + 1.0f) * t - kBackOvershoot);)
KOB_ENGINE_DEFINE_EASE(EaseBackOut, EaseBackIn, {
  t -= 1.0f;
  return t * t * ((kBackOvershoot + 1.0f) * t + kBackOvershoot) + 1.0f;
})
KOB_ENGINE_DEFINE_EASE(EaseBackInOut, EaseBackInOut, {
  const float overshoot = kBackOvershoot * 1.525f;
  t *= 2.0f;
  if (t < 1.0f) return t * t * ((overshoot + 1.0f) * t - overshoot) / 2.0f;
  t -= 2.0f;
  return t * t * ((overshoot + 1.0f) * t + overshoot) / 2.0f + 1.0f;
})
KOB_ENGINE_DEFINE_EASE(EaseBounceIn, EaseBounceOut, return 1.0f - bounceOut(1.0f - t);)
KOB_ENGINE_DEFINE_EASE(EaseBounceOut, EaseBounceIn, return bounceOut(t);)
KOB_ENGINE_DEFINE_EASE(EaseBounceInOut, EaseBounceInOut, {
  if (t < 0.5f) return (1.0f - bounceOut(1.0f - t * 2.0f)) * 0.5f;
  return bounceOut(t * 2.0f - 1.0f) * 0.5f + 0.5f;
})
KOB_ENGINE_DEFINE_PERIOD_EASE(EaseElasticIn, EaseElasticOut, return elasticIn(t, m_period);)
KOB_ENGINE_DEFINE_PERIOD_EASE(EaseElasticOut, EaseElasticIn, return elasticOut(t, m_period);)
KOB_ENGINE_DEFINE_PERIOD_EASE(EaseElasticInOut, EaseElasticInOut, {
  if (t <= 0.0f || t >= 1.0f) return t;
  if (t < 0.5f) return elasticIn(t * 2.0f, m_period) * 0.5f;
  return elasticOut(t * 2.0f - 1.0f, m_period) * 0.5f + 0.5f;
})

}  // namespace engine
