#pragma once

#include <vector>

/// Which numbers a saved level may hold. A signed record can still carry
/// values the rules never write (an older build, a store copied between
/// builds with the same salt); those must start a new game rather than put a
/// broken board in play.
namespace savedlevel {

/// A value a committed board cell may hold, the storage cell's 97 aside.
bool isBoardUnit(int value);

/// A unit the hand (and so the storage) may hold: what a level draws, the
/// tools and the bought units.
bool isHandUnit(int value);

/// The first field of the saved game in `fields` (the numbers of a "Level%d"
/// record) that is out of range, or -1 when the game can be restored: hand,
/// storage, every cell, the enemy counters against the enemies on the board,
/// the move count, the power and the tool chance divisors.
int firstBrokenGameField(const std::vector<int>& fields);

/// The first field of the three stored task slots that is out of range, or
/// -1 when they make three tasks of distinct types.
int firstBrokenTaskField(const std::vector<int>& fields);

}  // namespace savedlevel
