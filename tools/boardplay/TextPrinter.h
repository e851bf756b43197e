#pragma once

#include <ostream>

#include "PlayListener.h"

namespace boardplay {

/// Shows the game as a player sees it: the board as a picture (top row
/// y = 5, storage cell top left), the hand, the counters and what the last
/// move did.
class TextPrinter : public PlayListener {
 public:
  explicit TextPrinter(std::ostream& out) : m_out(out) {}

  void onStart(const LevelStart& start, const GameSnapshot& state) override;
  void onTap(const MapPoint& cell, int code) override;
  void onJudgement(const MapPoint& cell, const JudgeResult* result, bool confirming,
                   const std::optional<MoveGains>& gains) override;
  void onCommit(const MapPoint& cell, const GameSnapshot& state, bool boardFull,
                int gameOver) override;
  void onAchievement(UnitType unit, int count) override;
  void onEnemyTurn(EnemyKind kind, const EnemyMoveList* moves) override;
  void onCoins(const MapPoint& cell, int count, int goldAfter) override;
  void onMoveFinished(const GameSnapshot& state, bool enemiesMoved) override;
  void onExchange(UnitType stored, UnitType newHand, const GameSnapshot& state) override;
  void onUndo(const GameSnapshot& state) override;
  void onProp(int props, const GameSnapshot& state) override;
  void onClaim(int type, int reward, const GameSnapshot& state) override;
  void onStrengthRegrown(int added, const GameSnapshot& state) override;
  void onEnd(int gameOver, const GameSnapshot& state) override;
  void onSaved(const GameSnapshot& state) override;
  void onNotice(const std::string& message) override;
  void onError(const std::string& message) override;

 private:
  void printTable(const GameSnapshot& state);

  std::ostream& m_out;
  bool m_lastCommitFull = false;  ///< status of the last commit, shown under the board
  int m_lastCommitGameOver = 0;
};

}  // namespace boardplay
