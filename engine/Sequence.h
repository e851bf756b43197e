#pragma once

#include <initializer_list>
#include <vector>

#include "engine/ActionInterval.h"

namespace engine {

/// Runs actions one after another; its length is the sum of theirs. An
/// instant action in the list happens on the frame the sequence reaches it;
/// each action ends (`update(1)`) before the next one starts.
class Sequence : public ActionInterval {
 public:
  /// Null entries are skipped (and logged); null when nothing is left.
  static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
  static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
  static Sequence* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);

  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  FiniteTimeAction* reverse() const override;

 protected:
  ~Sequence() override;

 private:
  std::vector<FiniteTimeAction*> m_actions;  ///< retained
  std::vector<float> m_starts;               ///< start of each action, in seconds
  std::size_t m_current = 0;                 ///< the first action not yet ended
  bool m_currentStarted = false;
};

}  // namespace engine
