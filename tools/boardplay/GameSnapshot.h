#pragma once

#include <array>

#include "rules/BoardTypes.h"

class GameState;

namespace boardplay {

/// Cells of the committed board, x-major: cell (x, y) is element x * 6 + y.
using BoardCells = std::array<int, 36>;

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
};

/// The score, gold and power one commit added.
struct MoveGains {
  int score = 0;
  int gold = 0;
  int power = 0;
};

GameSnapshot takeSnapshot(GameState& state);

/// The committed board.
BoardCells readCommittedBoard(const GameState& state);

inline int cellAt(const BoardCells& board, int x, int y) { return board[x * 6 + y]; }

}  // namespace boardplay
