#pragma once

#include <cstdint>
#include <random>

#include "BoardCells.h"
#include "data/BoardTypes.h"

namespace levelsim {

/// What judging one unit at one cell did.
struct SearchMove {
  bool legal = false;
  int score = 0;  ///< score gain, as the rules count it
  int mergeSteps = 0;  ///< merge steps at the cell
  int deadEnemies = 0;  ///< distinct enemies turned into graves
  bool jewelBox = false;  ///< the cell merged into a jewel box (it opens; the enemies keep still)
  bool filled = false;  ///< the board has no empty cell left: the level fails
  UnitType result = UNIT_EMPTY;  ///< what stands at the cell after the move
};

/// A copy of the rules' board state that a planning player can play on
/// without touching the game: the cells, the live enemies in the order they
/// came, and the same judging as the rules (merge chains, the ruby's trials,
/// the hammer, Generals boxed in, everything buried when the board fills).
/// It keeps no history and draws no units; enemy turns take numbers from
/// the generator they are handed.
class SearchBoard {
 public:
  using Random = std::mt19937;

  SearchBoard() = default;
  /// The committed board of a turn. The rules keep their enemies in the
  /// order they arrived, which a board does not show: row order stands in.
  explicit SearchBoard(const UnitType* board);

  UnitType at(int index) const { return static_cast<UnitType>(m_cells[index]); }
  UnitType at(const MapPoint& cell) const { return at(cell.x * kBoardSize + cell.y); }
  int emptyCells() const;
  int generalCount() const { return m_generalCount; }
  int taoistCount() const { return m_taoistCount; }

  /// Judges `unit` at cell `index` (a hammer blow for the hammer) and, when
  /// `commit` is true, leaves the board as the move commits it.
  SearchMove play(int index, UnitType unit, bool commit);
  /// Both enemy turns after a committed move: every General steps to a free
  /// side, every Taoist flies to a free cell.
  void enemyTurns(Random& random);

 private:
  struct Work;

  uint8_t m_cells[kCellCount] = {};
  uint8_t m_generals[kCellCount] = {};  ///< live Generals' cells, oldest first
  uint8_t m_taoists[kCellCount] = {};
  int m_generalCount = 0;
  int m_taoistCount = 0;
};

}  // namespace levelsim
