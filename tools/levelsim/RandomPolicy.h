#pragma once

#include <random>

#include "Policy.h"

namespace levelsim {

/// The baseline: the hand goes to a cell picked at random among those it can
/// go to. Never uses the storage and never opens a box.
class RandomPolicy : public Policy {
 public:
  void newGame(unsigned long seed) override { m_random.seed(seed); }
  Move chooseMove(Turn& turn) override;

 private:
  std::mt19937 m_random;
};

}  // namespace levelsim
