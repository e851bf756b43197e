#pragma once

#include <array>
#include <iosfwd>
#include <list>
#include <string>
#include <vector>

#include "data/BoardTypes.h"

/// Boards drawn as text so that a test shows the position it plays on.
///
/// Six lines, the top one is y = 5 and the bottom one y = 0; within a line the
/// columns are x = 0..5 from left to right, so the storage cell (0,5) is the
/// top-left token, as the player sees it. Tokens are separated by blanks:
/// "." empty, "L" the storage cell, "G" a General, "T" a Taoist, otherwise the
/// decimal unit value.
namespace boardtest {

constexpr int kSize = 6;

/// Cells indexed [x][y], like the engine's boards.
using Cells = std::array<std::array<UnitType, kSize>, kSize>;

/// Parses a picture; a malformed one fails the running test.
Cells parseBoard(const std::string& picture);

/// Draws cells in the picture format, each token right-aligned in two columns.
std::string drawBoard(const Cells& cells);
std::string drawBoard(const UnitType (&cells)[kSize][kSize]);

/// The picture redrawn, so that hand-written pictures compare with drawn ones.
std::string normalised(const std::string& picture);

/// A board whose first `freeCells` cells in row order (x, then y) are empty,
/// the storage cell holds 97 and every other cell a unit that merges with none
/// of its neighbours.
std::string pictureWithFreeCells(int freeCells);

/// "x,y x,y ..." for failure messages that read like the pictures' coordinates.
std::string describePoints(const std::vector<MapPoint>& points);
std::string describePoints(const std::list<MapPoint>& points);

/// "unit->result @x,y {x,y x,y x,y} ...", one brace group per merge step.
std::string describeRecord(const LevelUpUnit& record);
std::vector<std::string> describeRecords(const JudgeResult& result);

}  // namespace boardtest

/// Lets GoogleTest print cells in failure messages.
void PrintTo(const MapPoint& point, std::ostream* out);
