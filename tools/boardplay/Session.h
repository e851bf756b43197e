#pragma once

#include <optional>

#include "Command.h"
#include "rules/BoardTypes.h"

class GameState;

namespace boardplay {

class PlayListener;

/// Drives the rules the way the game screen does: each tap runs what its
/// touch state code calls for (preview, commit, enemy turns, jewel box
/// coins, storage exchange), and the level ends when it is passed or failed.
class Session {
 public:
  explicit Session(PlayListener& listener) : m_listener(listener) {}

  /// Starts a new game of `level` as the game screen does when there is no
  /// saved game. The level must be playable (see PlayableLevels.h).
  void start(int level, std::optional<long> seed);

  /// Runs one command; false once the player quits.
  bool run(const Command& command);

 private:
  void tap(int x, int y);
  void preview(const MapPoint& cell);
  void confirm(const MapPoint& cell);
  void openJewelBox(const MapPoint& cell);
  void exchangeWithStorage();
  void undo();
  void applyProp(int props);
  /// Both enemy turns; true when either kind had enemies.
  bool enemyTurns();
  void flyCoins(const MapPoint& cell, int count);
  /// Reports a passed or failed level and stops further play.
  void checkLevelEnd(int gameOver);
  /// True (and reports it) when the level has ended.
  bool refuseAfterEnd();

  PlayListener& m_listener;
  GameState* m_state = nullptr;
  int m_level = 0;
  int m_endResult = 0;  ///< 0 while playing, else the `isGameOver` value that ended the level
};

}  // namespace boardplay
