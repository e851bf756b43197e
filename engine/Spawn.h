#pragma once

#include <initializer_list>
#include <vector>

#include "engine/ActionInterval.h"

namespace engine {

/// Runs actions at the same time; it lasts as long as the longest, and each
/// shorter one ends (`update(1)`) when its own time is up.
class Spawn : public ActionInterval {
 public:
  /// Null entries are skipped (and logged); null when nothing is left.
  static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
  static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
  static Spawn* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);

  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  FiniteTimeAction* reverse() const override;

 protected:
  ~Spawn() override;

 private:
  std::vector<FiniteTimeAction*> m_actions;  ///< retained
  std::vector<bool> m_ended;
};

}  // namespace engine
