#pragma once

#include <array>
#include <optional>
#include <vector>

#include "data/BoardTypes.h"

class GameState;

namespace boardplay {

/// Cells of the committed board, x-major: cell (x, y) is element x * 6 + y.
using BoardCells = std::array<int, 36>;

/// One side task of the level as the task screen shows it.
struct TaskView {
  int type = 0;  ///< 1..4
  int unit = 0;
  int need = 0;
  int reward = 0;  ///< gold
  int progress = 0;  ///< -1 done (the reward can be claimed), -2 claimed
};

/// What the player can see of the running level at one moment.
struct GameSnapshot {
  BoardCells board{};
  UnitType hand = UNIT_EMPTY;
  UnitType storage = UNIT_EMPTY;  ///< 0 when the storage cell is empty
  int score = 0;
  int gold = 0;
  int power = 0;
  int strength = 0;
  int moves = 0;  ///< moves committed in this level
  std::vector<TaskView> tasks;  ///< in slot order
};

/// What a level starts with.
struct LevelStart {
  int level = 0;
  std::optional<long> seed;
  int passScore = 0;
  int passReward = 0;
  int bestScore = 0;
  bool resumed = false;  ///< a saved game was restored rather than a new one started
};

GameSnapshot takeSnapshot(const GameState& state);

/// The committed board.
BoardCells readCommittedBoard(const GameState& state);

inline int cellAt(const BoardCells& board, int x, int y) { return board[x * 6 + y]; }

}  // namespace boardplay
