#pragma once

#include <optional>
#include <string>

#include "GameSnapshot.h"
#include "data/BoardTypes.h"
#include "rules/MoveListener.h"

namespace boardplay {

/// Receives what happens in a session, in order, each step of the move
/// sequence with the table as it stands then. The text and JSON printers
/// implement it; neither touches the rules.
class PlayListener {
 public:
  virtual ~PlayListener() = default;

  virtual void onStart(const LevelStart& start, const GameSnapshot& state) = 0;
  /// A tap reached the rules; `code` is what `veiwTouchState` answered.
  virtual void onTap(const MapPoint& cell, int code) = 0;
  /// A judgement of the hand at `cell`; `result` is null when the rules
  /// returned null. `gains` are the move gains it judged, none with a null result.
  virtual void onJudgement(const MapPoint& cell, const JudgeResult* result, bool confirming,
                           const std::optional<MoveGains>& gains) = 0;
  /// A move (or the opening of a jewel box) was committed.
  virtual void onCommit(const MapPoint& cell, const GameSnapshot& state, bool boardFull,
                        int gameOver) = 0;
  /// The move just committed reached an achievement level of `unit`, whose
  /// count is now `count`.
  virtual void onAchievement(UnitType unit, int count) = 0;
  /// One enemy turn; `moves` is null when there is no enemy of that kind.
  virtual void onEnemyTurn(EnemyKind kind, const EnemyMoveList* moves) = 0;
  /// Coins of a jewel box flew, each adding gold.
  virtual void onCoins(const MapPoint& cell, int count, int goldAfter) = 0;
  /// Everything a tap set off is done; `enemiesMoved` when an enemy turn ran.
  virtual void onMoveFinished(const GameSnapshot& state, bool enemiesMoved) = 0;
  virtual void onExchange(UnitType stored, UnitType newHand, const GameSnapshot& state) = 0;
  virtual void onUndo(const GameSnapshot& state) = 0;
  virtual void onProp(int props, const GameSnapshot& state) = 0;
  /// The reward of a done task of `type` was paid and a new task took its place.
  virtual void onClaim(int type, int reward, const GameSnapshot& state) = 0;
  /// Strength came back on the strength clock.
  virtual void onStrengthRegrown(int added, const GameSnapshot& state) = 0;
  /// The level was passed (1) or failed (2).
  virtual void onEnd(int gameOver, const GameSnapshot& state) = 0;
  /// The running level was saved on quitting, to be resumed by the next start.
  virtual void onSaved(const GameSnapshot& state) = 0;
  /// Something the player should know that is no error.
  virtual void onNotice(const std::string& message) = 0;
  virtual void onError(const std::string& message) = 0;
};

}  // namespace boardplay
