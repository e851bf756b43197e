#pragma once

#include "SearchBoard.h"

namespace levelsim {

/// What a position promises beyond the score already made, in score points:
/// free cells (dearer as the board fills), pairs that one more unit would
/// merge, live enemies (dearer with room to roam), and what the storage
/// holds for later. The lookahead player adds it to the score of the moves
/// it tries.
double positionValue(const SearchBoard& board, UnitType storage);

/// The worth of holding `unit` in the storage cell of `board`.
double storageValue(const SearchBoard& board, UnitType unit);

}  // namespace levelsim
