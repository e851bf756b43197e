#pragma once

#include "data/BoardTypes.h"

class GameState;

/// A position reached by real play of the endless level, for benchmarks that
/// want a typical mid-game board rather than a hand-made one.
struct MidGame {
  GameState* state = nullptr;
  MapPoint chainCell;  ///< empty cell where the hand merges at least twice in a row
  MapPoint rubyCell;  ///< empty cell whose four neighbours are all on the board and taken
};

/// Plays seeded games with a greedy policy until a position has a chain cell
/// for the hand, a ruby cell, a General and a Taoist. Deterministic.
MidGame reachMidGame();
