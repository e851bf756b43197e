#pragma once

#include "Turn.h"

namespace levelsim {

/// A simple player: looks at the turn, may preview and use the storage, and
/// says what to commit.
class Policy {
 public:
  virtual ~Policy() = default;

  /// A new game begins; `seed` feeds the policy's own choices, so they never
  /// take numbers from the game's generator.
  virtual void newGame(unsigned long seed) = 0;

  virtual Move chooseMove(Turn& turn) = 0;
};

}  // namespace levelsim
