#pragma once

namespace datacheck {

/// Board units of the catalogue a level may place at its start: the main and
/// remains ladders, the stones and the two enemies.
bool isBoardUnit(int unit);
/// Units a task may be about: the board units and the three tools.
bool isTaskUnit(int unit);

/// The units that carry achievements (and achievement titles).
constexpr int kAchievementUnits[] = {12, 13, 14, 15, 16, 17, 18, 19, 22, 23, 24, 25};

/// The board has 36 cells, one of them the storage cell; a level start must
/// leave room to play, so it fills at most this many of the other 35.
constexpr int kMaxStartUnits = 25;

}  // namespace datacheck
