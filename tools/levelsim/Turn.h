#pragma once

#include <optional>

#include "data/BoardTypes.h"

struct LevelInfo;

namespace levelsim {

/// What a planning player needs beyond the board: the level's odds and pass
/// score, the score so far, and how often the tool draw has already been
/// tried at 8 and at 3 free cells (each try halves the next one's chance).
struct PlayContext {
  const LevelInfo* level = nullptr;
  int passScore = 0;
  int score = 0;
  int toolTriesAt8 = 0;
  int toolTriesAt3 = 0;
};

/// What judging the hand at one cell would do, as the game's first tap shows it.
struct Preview {
  MapPoint cell;
  int score = 0;  ///< the move's score gain (negative for a hammered unit)
  UnitType result = UNIT_EMPTY;  ///< what stands at the cell afterwards (0 after the hammer, or a box that opens)
  int mergeSteps = 0;  ///< merge steps at the cell
  int deadEnemies = 0;  ///< enemies the move turns into graves
  int emptiesAfter = 0;  ///< empty cells of the board after the move
  int sameNeighbours = 0;  ///< neighbours of the cell holding `result` afterwards
  int emptyNeighbours = 0;  ///< empty neighbours of the cell afterwards
};

/// What a player may commit at the end of a turn.
struct Move {
  enum Kind {
    NONE,  ///< nothing can be done: the game is given up
    PLACE,  ///< the hand at `cell` (the hammer's target for the hammer)
    OPEN_BOX,  ///< open the jewel box (24 or 25) at `cell`; the hand stays
  };
  Kind kind = NONE;
  MapPoint cell;
};

/// The board as a player sees it during a turn, with what a player may do
/// before committing: preview cells and swap the hand with the storage.
class Turn {
 public:
  virtual ~Turn() = default;

  /// The committed board, 36 cells, (x, y) at x * 6 + y.
  virtual const UnitType* board() const = 0;
  virtual UnitType hand() const = 0;
  /// The stored unit, 0 when the storage is empty.
  virtual UnitType storage() const = 0;
  /// Judges the hand at `cell` without committing; nothing when the hand cannot go there.
  virtual std::optional<Preview> preview(const MapPoint& cell) = 0;
  /// Swaps the hand with the storage (an empty storage takes the hand and a new unit is drawn).
  virtual void swapWithStorage() = 0;
  virtual PlayContext context() const = 0;
};

}  // namespace levelsim
