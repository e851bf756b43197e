#pragma once

#include "data/BoardTypes.h"

/// The score, gold and power one judged move earns (the score is negative for
/// a unit the hammer destroys).
struct MoveGains {
  int score = 0;
  int gold = 0;
  int power = 0;
};

/// Why the move sequence left a request undone.
enum class MoveRefusal {
  LEVEL_ENDED,  ///< the level was passed or failed: only leaving is left
  OFF_BOARD,  ///< the cell is not on the board
  NO_STRENGTH,  ///< outside the tutorial every tap needs strength
  NO_SUCH_PROPS,  ///< no prop has that number
  NO_SUCH_TASK,  ///< the level has no task of that type
  TASK_NOT_DONE,  ///< the task's reward cannot be taken yet
  NOTHING_TO_UNDO,  ///< no move since the level started or since the last undo
};

enum class EnemyKind { GENERALS, TAOISTS };

/// How a level began.
struct LevelBegin {
  int level = 0;
  bool resumed = false;  ///< a saved game was restored rather than a new one started
  bool passedGameDropped = false;  ///< the saved game had passed already and was replaced by a new one
};

/// Hears each step of the move sequence, in order, with what a view needs to
/// animate it. The rules have already made the step when it is told; the
/// board, hand, storage, counters and tasks are read from the rules. Every
/// step does nothing unless overridden.
class MoveListener {
 public:
  virtual ~MoveListener() = default;

  /// The level's board is set up (the start layout is `GameState::getGameMap()`).
  virtual void onLevelStarted(const LevelBegin&) {}
  /// A tap reached the rules; `code` is the `GameState::TouchState` they answered.
  virtual void onTap(const MapPoint& /*cell*/, int /*code*/) {}
  /// The hand was judged at `cell`: a preview, or the judgement being
  /// confirmed. `result` is null when the hand cannot go there (then `gains`
  /// are all 0).
  virtual void onJudged(const MapPoint& /*cell*/, const JudgeResult* /*result*/, const MoveGains& /*gains*/,
                        bool /*confirming*/) {}
  /// A move was committed at `cell` (gains paid, strength spent, tasks
  /// checked): `move` is its judgement, null when a jewel box was opened;
  /// `newHand` the unit drawn into the hand; `gameOver` the level's status.
  virtual void onCommitted(const MapPoint& /*cell*/, const JudgeResult* /*move*/, UnitType /*newHand*/,
                           int /*gameOver*/) {}
  /// The move just committed made the `count`th `unit`, an achievement level.
  virtual void onAchievement(UnitType /*unit*/, int /*count*/) {}
  /// One enemy turn; `moves` is null when there is no enemy of that kind.
  virtual void onEnemyTurn(EnemyKind, const EnemyMoveList* /*moves*/) {}
  /// `count` coins of a jewel box at `cell` were paid (100 gold each); a view
  /// only shows them flying.
  virtual void onCoins(const MapPoint& /*cell*/, int /*count*/) {}
  /// Everything the tap set off is done; `enemiesMoved` when an enemy turn ran.
  virtual void onMoveFinished(bool /*enemiesMoved*/) {}
  /// The hand went into storage and `newHand` came out (or was drawn).
  virtual void onExchanged(UnitType /*stored*/, UnitType /*newHand*/) {}
  /// The board, score, hand, enemies and storage are back before the last move.
  virtual void onUndone() {}
  virtual void onPropsApplied(PropsType) {}
  /// The `reward` gold of the done task of `type` was paid and a new task took its place.
  virtual void onTaskClaimed(int /*type*/, int /*reward*/) {}
  /// Strength came back on the strength clock.
  virtual void onStrengthRegrown(int /*added*/) {}
  /// The level was passed (1) or failed (2); the dialog's records are written.
  virtual void onLevelEnded(int /*gameOver*/) {}
  /// The running level was saved on leaving, to be resumed by its next start.
  virtual void onLevelSaved() {}
  /// Leaving or the end of the level could not store all it writes (the
  /// store refused a record; the log says which).
  virtual void onSaveFailed() {}
  virtual void onRefused(MoveRefusal) {}
};
