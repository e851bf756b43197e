#pragma once

#include <vector>

#include "Policy.h"
#include "TaskTracker.h"
#include "Turn.h"
#include "rules/MoveListener.h"
#include "rules/MoveSequence.h"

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

/// Plays games on the rules engine one after another through its move
/// sequence, as the game screen does: each game is a new game of the level,
/// every placement is two taps on the cell (preview, then confirm and
/// commit, after which both kinds of enemies take their turn), and the
/// storage and jewel boxes are two taps as well. The policies' previews judge
/// on the rules directly.
class GameRunner : private Turn, private MoveListener {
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
  PlayContext context() const override;

  // MoveListener: what the game's outcome keeps of each commit.
  void onTap(const MapPoint& cell, int code) override;
  void onCommitted(const MapPoint& cell, const JudgeResult* move, UnitType newHand, int gameOver) override;

  /// Counts a draw of the hand made with `emptyCells` free cells.
  void countToolTry(int emptyCells);
  /// Commits the hand at `cell` by two taps; the `isGameOver` value, or -1
  /// when the taps did not lead to a commit.
  int commitAt(const MapPoint& cell);
  int openBox(const MapPoint& cell);

  GameState* m_state;
  MoveSequence m_sequence;
  GameOutcome* m_outcome = nullptr;  ///< of the game being played
  int m_lastCode = 0;  ///< the touch state of the last tap
  std::optional<int> m_committed;  ///< the status after the last commit of the taps under way
  int m_toolTriesAt8 = 0;
  int m_toolTriesAt3 = 0;
};

}  // namespace levelsim
