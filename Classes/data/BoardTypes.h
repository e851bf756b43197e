#pragma once

#include <vector>

/// What a board cell holds. The values are stored as decimal numbers in saved
/// boards and level data, so they never change.
enum UnitType {
  UNIT_EMPTY = 0,
  UNIT_MAIN_1 = 11,  ///< the commonest unit
  UNIT_MAIN_2 = 12,
  UNIT_MAIN_3 = 13,
  UNIT_MAIN_4 = 14,
  UNIT_MAIN_5 = 15,
  UNIT_MAIN_6 = 16,
  UNIT_MAIN_7 = 17,
  UNIT_MAIN_8 = 18,
  UNIT_MAIN_9 = 19,  ///< top of the main ladder; three make a jewel box
  UNIT_REMAINS_1 = 21,  ///< grave left by a trapped enemy
  UNIT_REMAINS_2 = 22,
  UNIT_REMAINS_3 = 23,
  UNIT_REMAINS_4 = 24,  ///< jewel box the player may open
  UNIT_REMAINS_5 = 25,  ///< jewel box, top of the remains ladder
  UNIT_STONE_1 = 31,  ///< a ruby that completed no merge
  UNIT_STONE_2 = 32,
  UNIT_GENERAL = 41,  ///< walking enemy
  UNIT_TAOIST = 42,  ///< flying enemy
  UNIT_GENERAL_LADY = 43,  ///< view-only look of a General
  UNIT_TAOIST_MAN = 44,  ///< view-only look of a Taoist
  UNIT_RUBY = 51,
  UNIT_HAMMER = 52,
  UNIT_STAFF = 53,
  UNIT_LOCKER = 97,  ///< the storage cell, always at (0,5)
  UNIT_JEWEL_BOX = 98,
  UNIT_END = 99,  ///< next level of tools and of the jewel box; never stored
};

/// Only single-player level play exists.
enum GameMode {
  GAME_MODE_SINGLE_LEVEL = 0,
};

/// The props the store sells, in store item order.
enum PropsType {
  PROPS_STRENGTH_100 = 0,
  PROPS_STRENGTH_200 = 1,
  PROPS_RUBY = 2,
  PROPS_HAMMER = 3,
  PROPS_STAFF = 4,
  PROPS_UNIT_11 = 5,
  PROPS_UNIT_12 = 6,
  PROPS_UNIT_13 = 7,
  PROPS_UNIT_14 = 8,
  PROPS_UNDO = 9,
};

/// A board cell (x, y), 0 <= x, y <= 5; (-1,-1) means no cell.
struct MapPoint {
  int x;
  int y;

  constexpr MapPoint() : x(0), y(0) {}
  constexpr MapPoint(int px, int py) : x(px), y(py) {}

  constexpr bool operator==(const MapPoint& other) const { return x == other.x && y == other.y; }
  constexpr bool operator!=(const MapPoint& other) const { return !(*this == other); }
};

/// Up, right, down, left. Every neighbour scan walks them in this order, which
/// decides ties.
inline constexpr MapPoint NEIGHBOUR_OFFSETS[4] = {{-1, 0}, {0, 1}, {1, 0}, {0, -1}};

/// What one placement did at one cell; the board view animates it.
struct LevelUpUnit {
  std::vector<std::vector<MapPoint>> mergedGroups;  ///< one per merge step, merge cell first
  UnitType unit = UNIT_EMPTY;  ///< the unit put at the cell
  UnitType result = UNIT_EMPTY;  ///< the unit standing there after all merges
  MapPoint point;  ///< the cell
};

/// The outcome of judging one move.
struct JudgeResult {
  std::vector<LevelUpUnit> levelUpUnits;  ///< first element: the touched cell
  std::vector<MapPoint> deadEnemies;  ///< cells turned into graves, in order (may repeat)
  int gameOver = 0;  ///< 0 play on, 1 passed, 2 failed
};

/// One entry of a level's start layout.
struct MapState {
  MapPoint point;
  UnitType unit = UNIT_EMPTY;
};

/// One turn of enemy moves; element i of both lists is the same enemy.
struct EnemyMoveList {
  std::vector<MapPoint> from;
  std::vector<MapPoint> to;
};
