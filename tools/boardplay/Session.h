#pragma once

#include <optional>

#include "Command.h"
#include "rules/MoveListener.h"
#include "rules/MoveSequence.h"

class GameState;

namespace boardplay {

class PlayListener;

/// Runs the player's commands through the rules' move sequence and shows
/// each of its steps to a printer with the table as it stands then. Strength
/// regrows before every command, as the level HUD's clock would have it.
class Session : private MoveListener {
 public:
  /// `persistent`: the rules write to a real store, so saving is worth reporting.
  Session(PlayListener& listener, bool persistent) : m_listener(listener), m_persistent(persistent) {}

  /// Starts `level` as the game screen does (see `MoveSequence::startLevel`).
  /// The level must be playable (PlayableLevels.h).
  void start(int level, std::optional<long> seed);

  /// Runs one command; false once the player quits.
  bool run(const Command& command);

  /// Leaving as for the level map.
  void finish();

  /// True once the store refused to save the level (only with a store).
  bool saveFailed() const { return m_saveFailed; }

 private:
  void onLevelStarted(const LevelBegin& begin) override;
  void onTap(const MapPoint& cell, int code) override;
  void onJudged(const MapPoint& cell, const JudgeResult* result, const MoveGains& gains,
                bool confirming) override;
  void onCommitted(const MapPoint& cell, const JudgeResult* move, UnitType newHand, int gameOver) override;
  void onAchievement(UnitType unit, int count) override;
  void onEnemyTurn(EnemyKind kind, const EnemyMoveList* moves) override;
  void onCoins(const MapPoint& cell, int count) override;
  void onMoveFinished(bool enemiesMoved) override;
  void onExchanged(UnitType stored, UnitType newHand) override;
  void onUndone() override;
  void onPropsApplied(PropsType props) override;
  void onTaskClaimed(int type, int reward) override;
  void onStrengthRegrown(int added) override;
  void onLevelEnded(int gameOver) override;
  void onLevelSaved() override;
  void onSaveFailed() override;
  /// Says what was wrong with the command being run.
  void onRefused(MoveRefusal why) override;

  PlayListener& m_listener;
  bool m_persistent = false;
  GameState* m_state = nullptr;
  std::optional<MoveSequence> m_sequence;
  std::optional<long> m_seed;
  Command m_command;  ///< the command being run
  bool m_saveFailed = false;
};

}  // namespace boardplay
