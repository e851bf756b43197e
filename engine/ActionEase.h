/*
 * Declares the easing wrappers around an interval action. The base class owns the link to the
 * inner action and forwards start, stop and progress to it; a concrete class adds only its curve,
 * a create function and its reverse. Three macros declare these classes, differing in whether
 * create takes no parameter, a rate or a period. An ease is itself an interval action, so it can
 * be wrapped in another ease.
 */
#pragma once

#include "engine/ActionInterval.h"

namespace engine {

/// Runs an inner action with its progress reshaped by an easing curve. The
/// curves are the usual ones: polynomial (rate), sine, exponential, back
/// (overshoot 1.70158), bounce and elastic (period 0.3 unless given).
class ActionEase : public ActionInterval {
 public:
  // Restarts the inner action as well, so it takes its starting values from the node at the same
  // moment.
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  // Borrowed pointer: the ease keeps its own reference, so retain it to use it beyond the ease's
  // life.
  ActionInterval* getInnerAction() const { return m_inner; }

 protected:
  // Protected, so an ease cannot live on the stack; it is freed through its reference count.
  ~ActionEase() override;
  // Must run once, with a non-null action, before the ease is started: the other methods use
  // m_inner unchecked.
  bool initWithAction(ActionInterval* action);
  // Maps linear progress in 0..1 to the progress given to the inner action. The result may go
  // below 0 or above 1.
  virtual float ease(float t) const = 0;
  /// Wraps `inner`'s reverse in `Self`.
  template <class Self>
  FiniteTimeAction* reverseAs() const;

  ActionInterval* m_inner = nullptr;  ///< retained
};

/// Eases with a rate: t^rate and its mirror images.
class EaseRateAction : public ActionEase {
 public:
  float getRate() const { return m_rate; }

 protected:
  // Exponent of the curve; create replaces the default. 1 leaves progress linear, and EaseOut
  // divides by it, so it must not be 0.
  float m_rate = 2.0f;
};

#define KOB_ENGINE_DECLARE_EASE(Name)                          \
  class Name : public ActionEase {                             \
   public:                                                     \
    static Name* create(ActionInterval* action);               \
    FiniteTimeAction* reverse() const override;                \
                                                               \
   protected:                                                  \
    float ease(float t) const override;                        \
  };

// The rate has no default argument here, unlike the period of the elastic eases.
#define KOB_ENGINE_DECLARE_RATE_EASE(Name)                     \
  class Name : public EaseRateAction {                         \
   public:                                                     \
    static Name* create(ActionInterval* action, float rate);   \
    FiniteTimeAction* reverse() const override;                \
                                                               \
   protected:                                                  \
    float ease(float t) const override;                        \
  };

#define KOB_ENGINE_DECLARE_PERIOD_EASE(Name)                              \
  class Name : public ActionEase {                                        \
   public:                                                                \
    static Name* create(ActionInterval* action, float period = 0.3f);     \
    FiniteTimeAction* reverse() const override;                           \
                                                                          \
   protected:                                                             \
    float ease(float t) const override;                                   \
                                                                          \
   private:                                                               \
    float m_period = 0.3f;                                                \
  };

// Declaring the whole set before any definition lets the reverse functions name each other's
// classes, as EaseIn and EaseOut do.
KOB_ENGINE_DECLARE_RATE_EASE(EaseIn)
KOB_ENGINE_DECLARE_RATE_EASE(EaseOut)
KOB_ENGINE_DECLARE_RATE_EASE(EaseInOut)
KOB_ENGINE_DECLARE_EASE(EaseSineIn)
KOB_ENGINE_DECLARE_EASE(EaseSineOut)
KOB_ENGINE_DECLARE_EASE(EaseSineInOut)
KOB_ENGINE_DECLARE_EASE(EaseExponentialIn)
KOB_ENGINE_DECLARE_EASE(EaseExponentialOut)
KOB_ENGINE_DECLARE_EASE(EaseExponentialInOut)
KOB_ENGINE_DECLARE_EASE(EaseBackIn)
KOB_ENGINE_DECLARE_EASE(EaseBackOut)
KOB_ENGINE_DECLARE_EASE(EaseBackInOut)
KOB_ENGINE_DECLARE_EASE(EaseBounceIn)
KOB_ENGINE_DECLARE_EASE(EaseBounceOut)
KOB_ENGINE_DECLARE_EASE(EaseBounceInOut)
KOB_ENGINE_DECLARE_PERIOD_EASE(EaseElasticIn)
KOB_ENGINE_DECLARE_PERIOD_EASE(EaseElasticOut)
KOB_ENGINE_DECLARE_PERIOD_EASE(EaseElasticInOut)

#undef KOB_ENGINE_DECLARE_EASE
#undef KOB_ENGINE_DECLARE_RATE_EASE
#undef KOB_ENGINE_DECLARE_PERIOD_EASE

}  // namespace engine
