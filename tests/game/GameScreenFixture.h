#pragma once

#include <string>
#include <vector>

#include "ShellFixture.h"
#include "data/BoardTypes.h"

class GameLayer;
class PVEInfoLayer;
class GameScene;

namespace gametest {

/// A game scene with the level map, the board and the HUD on the headless
/// backend, played by touches in design coordinates. Every level starts from
/// a seed, so the rules' draws are the same from run to run; the player has
/// strength to spare unless a test takes it away.
class GameScreenTest : public shelltest::ShellTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  /// Chooses `level` as the level map does (the task screen then opens).
  void startLevel(int level, long seed = 7);
  /// Presses the close button of the level task screen.
  void closeTaskScreen();
  /// Touches the centre of cell (x, y).
  void tapCell(int x, int y);
  void tapCell(const MapPoint& cell) { tapCell(cell.x, cell.y); }
  /// Plays the hand as a player would: a unit on an empty cell, the hammer
  /// on a unit, the staff from a unit to an empty cell (cells chosen by
  /// `pick`). False when the board leaves no such move.
  bool playHand(unsigned pick);
  /// Runs frames until nothing holds the board (at most `limit` seconds).
  /// False when something still does.
  bool settle(float limit = 10.0f);

  /// Closes the achievement screens a move opened, as a player does; how many.
  int closeAchievementScreens();

  /// Every cell sprite and the hand display against the rules; empty when
  /// they agree, else what differs.
  std::string viewDisagreement() const;

  GameScene* gameScene() const { return m_gameScene; }
  GameLayer* board() const;
  PVEInfoLayer* hud() const;
  engine::Node* overlay(int tag) const;

 private:
  GameScene* m_gameScene = nullptr;
};

/// Draws away the hands the rules keep queued from an earlier level (a prop
/// bought and not used, the tutorial's fixed hands).
void drainPresetHands();

/// An occupied cell (never the storage cell; enemies only with
/// `enemiesToo`) chosen by `pick`; (-1, -1) when none.
MapPoint occupiedCell(unsigned pick, bool enemiesToo);

/// A cell of the board the hand may go to (empty, not the storage cell),
/// chosen by `pick` among them; (-1, -1) when none.
MapPoint emptyCell(unsigned pick);

}  // namespace gametest
