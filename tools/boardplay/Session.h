#pragma once

#include <optional>

#include "Command.h"
#include "data/BoardTypes.h"

class GameState;

namespace boardplay {

class PlayListener;

/// Drives the rules the way the game screen does: the level starts by
/// restoring its saved game or starting a new one, each tap runs what its
/// touch state code calls for (preview, commit, achievements, enemy turns,
/// jewel box coins, storage exchange), strength regrows on the strength clock,
/// and the level ends when it is passed or failed, saving as the pass and fail
/// dialogs do.
class Session {
 public:
  /// `persistent`: the rules write to a real store, so saving is worth reporting.
  Session(PlayListener& listener, bool persistent) : m_listener(listener), m_persistent(persistent) {}

  /// Starts `level` as the game screen does: a saved game of the level is
  /// resumed, unless it was already passed (then, as the play-again dialog
  /// does, a new game begins). The level must be playable (PlayableLevels.h).
  void start(int level, std::optional<long> seed);

  /// Runs one command; false once the player quits.
  bool run(const Command& command);

  /// Leaving as for the level map: saves the achievements and the running
  /// level unless the level has ended (its dialog saved it already).
  void finish();

 private:
  void tap(int x, int y);
  void preview(const MapPoint& cell);
  void confirm(const MapPoint& cell);
  void openJewelBox(const MapPoint& cell);
  void exchangeWithStorage();
  void undo();
  void applyProp(int props);
  void claim(int type);
  void regrowStrength();
  /// The achievement check after a commit; nothing when the level was passed.
  void judgeAchievement(int gameOver);
  /// Both enemy turns; true when either kind had enemies.
  bool enemyTurns();
  void flyCoins(const MapPoint& cell, int count);
  /// Reports a passed or failed level, saves as its dialog does and stops further play.
  void checkLevelEnd(int gameOver);
  /// True (and reports it) when the level has ended.
  bool refuseAfterEnd();

  PlayListener& m_listener;
  bool m_persistent = false;
  GameState* m_state = nullptr;
  int m_level = 0;
  int m_endResult = 0;  ///< 0 while playing, else the `isGameOver` value that ended the level
};

}  // namespace boardplay
