/*
 * Turns six-line text pictures into boards and boards back into text, and formats points and merge
 * records for failure messages. Parsing and drawing mirror each other: both treat the first line
 * as the highest y, so a parsed picture can be drawn again and compared as a plain string.
 * Malformed input is reported through a non-fatal GoogleTest failure, after which the caller still
 * gets a usable board.
 */
#include "rules/BoardPicture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <sstream>

namespace boardtest {
namespace {

UnitType parseToken(const std::string& token) {
  if (token == ".") return UNIT_EMPTY;
  if (token == "L") return UNIT_LOCKER;
  if (token == "G") return UNIT_GENERAL;
  if (token == "T") return UNIT_TAOIST;
  char* end = nullptr;
  const long value = std::strtol(token.c_str(), &end, 10);
  // Rejects a token without leading digits, one with trailing characters such as "12x", and a
  // value outside 0..UNIT_END. An overflowing number is caught too, since strtol then returns the
  // largest or smallest long.
  if (end == token.c_str() || *end != '\0' || value < 0 || value > UNIT_END) {
    ADD_FAILURE() << "bad board token \"" << token << "\"";
    return UNIT_EMPTY;
  }
  return static_cast<UnitType>(value);
}

std::string drawToken(UnitType unit) {
  switch (unit) {
    case UNIT_EMPTY: return " .";
    case UNIT_LOCKER: return " L";
    case UNIT_GENERAL: return " G";
    case UNIT_TAOIST: return " T";
    default: {
      std::string number = std::to_string(static_cast<int>(unit));
      // Pads to the width of the letter tokens, so that columns line up and equal boards give
      // equal strings.
      return number.size() < 2 ? " " + number : number;
    }
  }
}

std::string describePoint(const MapPoint& point) {
  return std::to_string(point.x) + "," + std::to_string(point.y);
}

template <typename Points>
std::string joinPoints(const Points& points) {
  std::string text;
  for (const MapPoint& point : points) {
    if (!text.empty()) text += ' ';
    text += describePoint(point);
  }
  return text;
}

}  // namespace

Cells parseBoard(const std::string& picture) {
  Cells cells{};
  std::istringstream lines(picture);
  std::string line;
  int row = 0;
  while (std::getline(lines, line)) {
    std::istringstream tokens(line);
    std::vector<std::string> words;
    for (std::string word; tokens >> word;) words.push_back(word);
    // Blank lines do not count as rows, which lets a raw string literal start and end with a line
    // break.
    if (words.empty()) continue;
    // The row test comes before y is computed: a seventh line would otherwise give y = -1 and
    // index outside the board.
    if (row >= kSize || words.size() != static_cast<size_t>(kSize)) {
      ADD_FAILURE() << "a board picture needs six lines of six tokens:\n" << picture;
      return Cells{};
    }
    const int y = kSize - 1 - row;
    for (int x = 0; x < kSize; ++x) cells[x][y] = parseToken(words[x]);
    ++row;
  }
  if (row != kSize) ADD_FAILURE() << "a board picture needs six lines:\n" << picture;
  return cells;
}

std::string drawBoard(const Cells& cells) {
  std::string picture;
  for (int y = kSize - 1; y >= 0; --y) {
    for (int x = 0; x < kSize; ++x) {
      if (x > 0) picture += ' ';
      picture += drawToken(cells[x][y]);
    }
    picture += '\n';
  }
  return picture;
}

std::string drawBoard(const UnitType (&cells)[kSize][kSize]) {
  Cells copy{};
  for (int x = 0; x < kSize; ++x) {
    for (int y = 0; y < kSize; ++y) copy[x][y] = cells[x][y];
  }
  return drawBoard(copy);
}

// Spacing is lost in parsing, so indentation in a test's literal cannot make a comparison fail.
std::string normalised(const std::string& picture) { return drawBoard(parseBoard(picture)); }

std::string pictureWithFreeCells(int freeCells) {
  // Four values in a pattern where no two orthogonal neighbours are equal, so
  // nothing on the board can take part in a merge.
  static const UnitType kWall[4] = {UNIT_MAIN_3, UNIT_MAIN_4, UNIT_MAIN_5, UNIT_MAIN_6};
  Cells cells{};
  int left = freeCells;
  for (int x = 0; x < kSize; ++x) {
    for (int y = 0; y < kSize; ++y) {
      // The storage cell is tested first and does not use up `left`, so 35 already empties every
      // other cell.
      if (x == 0 && y == kSize - 1) {
        cells[x][y] = UNIT_LOCKER;
      } else if (left > 0) {
        cells[x][y] = UNIT_EMPTY;
        --left;
      } else {
        // A step in x moves the index by 1 and a step in y by 2, modulo 4: (2,2) gives 2, (3,2)
        // gives 3 and (2,3) gives 0.
        cells[x][y] = kWall[(x + 2 * y) % 4];
      }
    }
  }
  return drawBoard(cells);
}

std::string describePoints(const std::vector<MapPoint>& points) { return joinPoints(points); }

std::string describePoints(const std::list<MapPoint>& points) { return joinPoints(points); }

std::string describeRecord(const LevelUpUnit& record) {
  std::string text = std::to_string(static_cast<int>(record.unit)) + "->" +
                     std::to_string(static_cast<int>(record.result)) + " @" +
                     describePoint(record.point);
  for (const std::vector<MapPoint>& group : record.mergedGroups) {
    text += " {" + joinPoints(group) + "}";
  }
  return text;
}

std::vector<std::string> describeRecords(const JudgeResult& result) {
  std::vector<std::string> records;
  for (const LevelUpUnit& record : result.levelUpUnits) records.push_back(describeRecord(record));
  return records;
}

}  // namespace boardtest

// GoogleTest finds this overload through the argument's namespace, so it stands outside boardtest.
void PrintTo(const MapPoint& point, std::ostream* out) { *out << "(" << point.x << "," << point.y << ")"; }
