#pragma once

#include <vector>

#include "Policy.h"
#include "TaskTracker.h"
#include "Turn.h"

class GameState;

namespace levelsim {

/// How one game ended.
struct GameOutcome {
  enum End {
    UNFINISHED = 0,  ///< stopped at the move limit, or the policy had nothing to do
    PASSED = 1,
    FAILED = 2,  ///< the board filled up
  };
  End end = UNFINISHED;
  int moves = 0;  ///< moves committed
  int score = 0;  ///< score at the end
  std::vector<int> scoreAfterMove;  ///< the score after each committed move, in order
  TaskTracker tasks;
};

/// Plays games on the rules engine one after another, driving it the way the
/// game screen does: the level is chosen and set up as for a new game, every
/// placement is two taps on the cell (preview, then confirm and commit), the
/// storage and jewel boxes are two taps as well, and after each commit the
/// status is read and both kinds of enemies take their turn.
class GameRunner : private Turn {
 public:
  GameRunner();

  GameOutcome play(int level, long seed, Policy& policy, int maxMoves);

 private:
  // Turn, for the policy.
  const UnitType* board() const override;
  UnitType hand() const override;
  UnitType storage() const override;
  std::optional<Preview> preview(const MapPoint& cell) override;
  void swapWithStorage() override;

  void start(int level, long seed);
  /// Commits the hand at `cell` by two taps; the `isGameOver` value, or -1
  /// when the taps did not lead to a commit.
  int commitAt(const MapPoint& cell, GameOutcome& outcome);
  int openBox(const MapPoint& cell);
  /// Two taps on `cell`; the code of the second.
  int tapTwice(const MapPoint& cell);

  GameState* m_state;
};

}  // namespace levelsim
