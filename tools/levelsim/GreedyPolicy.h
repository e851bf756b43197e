#pragma once

#include <optional>

#include "Policy.h"

namespace levelsim {

/// Greedy best-merge: previews the hand on every cell it can go to and takes
/// the one worth most now: the move's score first, then room left on the
/// board, pairs that a later unit can complete, and enemies kept out of open
/// ground. The storage keeps what is no use now (a tool with nothing to do,
/// an enemy with no pocket to fall into), and a stored unit is played when it
/// is worth more than the hand. Jewel boxes are opened when the board gets
/// tight.
class GreedyPolicy : public Policy {
 public:
  void newGame(unsigned long) override {}
  Move chooseMove(Turn& turn) override;

 private:
  struct Choice {
    Move move;
    Preview preview;
    double value = 0.0;
  };

  /// The best cell for the hand; nothing when the hand can go nowhere.
  std::optional<Choice> bestForHand(Turn& turn) const;
  double valueOf(const Preview& preview) const;
  /// True when the hand is better kept in an empty storage than played now.
  bool worthStoring(UnitType hand, const std::optional<Choice>& best) const;
};

}  // namespace levelsim
