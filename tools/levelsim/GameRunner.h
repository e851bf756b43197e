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

/// Watches a game move by move: what a program replaying it elsewhere (the
/// desktop window) needs to tap and to expect.
class MoveObserver {
 public:
  virtual ~MoveObserver() = default;
  /// The level is set up: the board and the first hand.
  virtual void started(const UnitType* board, UnitType hand) = 0;
  /// One move settled (enemies included), after `taps`.
  virtual void moved(const std::vector<MapPoint>& taps, const UnitType* board, UnitType hand, int score) = 0;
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
  /// Tells `observer` (not owned; null for none) of every game played from now.
  void setObserver(MoveObserver* observer) { m_observer = observer; }
  /// Starts each game as the level map opens a level (the tasks drawn, the
  /// game saved as it goes), so that a seed gives the window's game; by
  /// default a game starts afresh without either.
  void startAsTheLevelMap(bool asTheMap) { m_startAsTheMap = asTheMap; }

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
  /// One tap of the move sequence, kept for the observer.
  void tap(const MapPoint& cell);

  GameState* m_state;
  MoveSequence m_sequence;
  GameOutcome* m_outcome = nullptr;  ///< of the game being played
  int m_lastCode = 0;  ///< the touch state of the last tap
  std::optional<int> m_committed;  ///< the status after the last commit of the taps under way
  int m_toolTriesAt8 = 0;
  int m_toolTriesAt3 = 0;
  MoveObserver* m_observer = nullptr;
  bool m_startAsTheMap = false;
  std::vector<MapPoint> m_tapsOfMove;  ///< since the last settled move
};

}  // namespace levelsim
