#pragma once

#include <optional>

#include "data/BoardTypes.h"

class GameState;
class MoveListener;
class SingleLevelState;

/// What a player's action does to the running level, in the one order every
/// front end shares: a tap's preview, confirmation and commit, the end of the
/// level, the achievement check, the enemy turns, the jewel boxes and their
/// coins, the storage; and the level start, undo, props, task rewards and
/// strength regrowth. Each step is told to the listener as it happens.
class MoveSequence {
 public:
  /// Plays on `game` and the level it was handed; both outlive the sequence.
  MoveSequence(GameState& game, MoveListener& listener);

  /// Starts `level` as the level map opens the board: a saved game of the
  /// level is resumed unless it had passed already (then, as the play-again
  /// dialog does, a new game begins), and the level is kept in the records.
  void startLevel(int level);
  /// A new game of `level` that the records know nothing of: no saved game
  /// is restored, no side tasks are drawn, the end writes nothing. A seeded
  /// game then depends on the seed alone.
  void startNewGame(int level);

  /// A tap on board cell `cell`, as the board view passes it on.
  void tap(const MapPoint& cell);
  /// Takes the last move back (gold earned stays).
  void undo();
  /// Applies bought prop `props` (`PropsType`).
  void applyProps(int props);
  /// Pays the reward of the done task of `type`; a new task of the type follows.
  void claimTask(int type);
  /// Gives back the strength regrown on the strength clock.
  void regrowStrength();
  /// Leaving for the level map: saves the achievements and the running level,
  /// unless the level has ended (its dialog saved it) or is not kept.
  void leaveLevel();

  /// With a seed, every later level start seeds the rules' generator with it
  /// right before the board is set up, as the terminal player's --seed does,
  /// so the same seed and taps give the same game; nothing restores the
  /// clock's seeding.
  static void setLevelSeed(std::optional<long> seed);
  static std::optional<long> levelSeed();

  /// 0 while the level is played, else the `isGameOver` value that ended it.
  int endResult() const { return m_endResult; }

 private:
  void preview(const MapPoint& cell);
  void confirm(const MapPoint& cell);
  void openJewelBox(const MapPoint& cell);
  void exchangeWithStorage();
  /// The achievement check after a commit; the pass dialog takes its place.
  void judgeAchievement(int gameOver);
  /// Both enemy turns; true when either kind had enemies.
  bool enemyTurns();
  void payCoins(const MapPoint& cell, int count);
  /// What the pass and fail dialogs do as they open; nothing while playing on.
  void endLevel(int gameOver);
  /// True (and told) when the level has ended.
  bool refuseAfterEnd();

  GameState& m_game;
  SingleLevelState& m_level;
  MoveListener& m_listener;
  int m_endResult = 0;
};
