#pragma once

#include "engine/ActionInterval.h"

namespace engine {

/// Runs an action `times` times in a row.
class Repeat : public ActionInterval {
 public:
  static Repeat* create(FiniteTimeAction* action, unsigned int times);
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  FiniteTimeAction* reverse() const override;
  FiniteTimeAction* getInnerAction() const { return m_inner; }

 protected:
  ~Repeat() override;

 private:
  FiniteTimeAction* m_inner = nullptr;  ///< retained
  unsigned int m_times = 1;
  unsigned int m_completed = 0;
};

/// Runs an action again and again until it is stopped. The time by which a
/// frame overshoots the end of one run counts towards the next run.
class RepeatForever : public ActionInterval {
 public:
  static RepeatForever* create(ActionInterval* action);
  void startWithTarget(Node* target) override;
  void stop() override;
  void step(float deltaSeconds) override;
  bool isDone() const override { return false; }
  FiniteTimeAction* reverse() const override;
  ActionInterval* getInnerAction() const { return m_inner; }

 protected:
  ~RepeatForever() override;

 private:
  ActionInterval* m_inner = nullptr;  ///< retained
};

}  // namespace engine
