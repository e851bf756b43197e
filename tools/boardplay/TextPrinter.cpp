/*
 * Writes each session event to the stream as plain text, using small helpers for points, merge
 * records and board cells. Events that change the table end with printTable, which draws the board
 * and lists hand, storage, counters and tasks from the snapshot it is given. The only state kept
 * between events is the outcome of the last commit, which waits for the end of the move.
 */
#include "TextPrinter.h"

#include <iomanip>
#include <iterator>
#include <sstream>
#include <vector>

#include "TaskText.h"
#include "UnitNames.h"

namespace boardplay {
namespace {

const char* const kLegend =
    "legend: . empty, [..] the storage cell with the unit kept in it,\n"
    "        11-19 main units 1-9, 21 grave, 22-23 remains, 24-25 jewel boxes (tap twice to open),\n"
    "        31-32 stones, 41 General, 42 Taoist, 51 ruby, 52 hammer, 53 staff, 98 jewel box\n";

// Indexed by prop number, so the order must match the prop numbers in the help text: entry 5 is
// unit 11, entry 8 is unit 14 and entry 9 is undo.
const char* const kPropNames[] = {"strength +100", "strength +200", "ruby",   "hammer",
                                  "staff",         "unit 11",       "unit 12", "unit 13",
                                  "unit 14",       "undo"};

std::string pointText(const MapPoint& point) {
  return "(" + std::to_string(point.x) + "," + std::to_string(point.y) + ")";
}

std::string pointsText(const std::vector<MapPoint>& points) {
  std::string text;
  for (const MapPoint& point : points) {
    // The space goes before each point but the first, so an empty list gives an empty string and
    // there is no trailing space.
    if (!text.empty()) text += ' ';
    text += pointText(point);
  }
  return text;
}

// Zero also gets a plus, as "+0"; a negative number brings its own minus from to_string.
std::string signedText(int value) { return (value >= 0 ? "+" : "") + std::to_string(value); }

// Gives the point, the old and new unit, then one "; merged" part for each group, as in "(2,3) 11
// -> 12 (name); merged (1,3) (2,4)", where name stands for what unitName returns.
std::string recordText(const LevelUpUnit& record) {
  std::string text = pointText(record.point) + " " + std::to_string(record.unit) + " -> " +
                     std::to_string(record.result) + " (" + unitName(record.result) + ")";
  for (const std::vector<MapPoint>& group : record.mergedGroups) {
    text += "; merged " + pointsText(group);
  }
  return text;
}

/// Four characters for one cell of the picture.
std::string cellText(int unit, int storage) {
  std::ostringstream text;
  // The storage cell is drawn by what it keeps, not by its own code, so storage matters for this
  // cell alone.
  if (unit == UNIT_LOCKER) {
    if (storage == UNIT_EMPTY) return "[  ]";
    // setw pads but never cuts, so the columns line up only while codes have at most two digits
    // here: 11 gives "[11]" and 5 gives "[ 5]".
    text << '[' << std::setw(2) << storage << ']';
  } else if (unit == UNIT_EMPTY) {
    text << "   .";
  } else {
    text << std::setw(4) << unit;
  }
  return text.str();
}

}  // namespace

void TextPrinter::printTable(const GameSnapshot& state) {
  // Five spaces match the row prefix below (two spaces, the y digit, two spaces), and each x takes
  // four characters like a cell, so the numbers stand over the right edge of their columns.
  m_out << "     ";
  for (int x = 0; x < 6; ++x) m_out << "   " << x;
  m_out << "  x\n";
  // Rows run from 5 down to 0 because y counts from the bottom of the board, while text is written
  // from the top.
  for (int y = 5; y >= 0; --y) {
    m_out << "  " << y << "  ";
    for (int x = 0; x < 6; ++x) m_out << cellText(cellAt(state.board, x, y), state.storage);
    m_out << '\n';
  }
  m_out << "  y\n";
  m_out << "hand " << state.hand << " (" << unitName(state.hand) << "), storage ";
  if (state.storage == UNIT_EMPTY) {
    m_out << "empty";
  } else {
    m_out << state.storage << " (" << unitName(state.storage) << ")";
  }
  m_out << "\nscore " << state.score << ", gold " << state.gold << ", power " << state.power
        << ", strength " << state.strength << ", moves " << state.moves << '\n';
  for (const TaskView& task : state.tasks) m_out << "task " << task.type << ": " << taskText(task) << '\n';
  m_out << '\n';
}

void TextPrinter::onStart(const LevelStart& start, const GameSnapshot& state) {
  m_out << "level " << start.level;
  if (start.seed) m_out << ", seed " << *start.seed;
  m_out << (start.resumed ? ", the saved game resumed" : ", a new game") << '\n';
  // Level 0, the tutorial, gets no line about pass score, reward and best score.
  if (start.level != 0) {
    m_out << "pass score " << start.passScore << ", pass reward " << start.passReward << " gold, best score "
          << start.bestScore << '\n';
  }
  m_out << kLegend << '\n';
  printTable(state);
}

void TextPrinter::onTap(const MapPoint& cell, int code) {
  m_out << "tap " << pointText(cell) << ": code " << code << ", " << touchCodeMeaning(code)
        << '\n';
}

void TextPrinter::onJudgement(const MapPoint& cell, const JudgeResult* result, bool confirming,
                              const std::optional<MoveGains>& gains) {
  m_out << (confirming ? "move at " : "preview at ") << pointText(cell) << ':';
  // The heading is written without a line end so that "no judgement" can follow on the same line;
  // the return also keeps the null result from being read below.
  if (result == nullptr) {
    m_out << " no judgement\n";
    return;
  }
  m_out << '\n';
  for (const LevelUpUnit& record : result->levelUpUnits) m_out << "  " << recordText(record) << '\n';
  if (!result->deadEnemies.empty()) {
    m_out << "  dead enemies: " << pointsText(result->deadEnemies) << '\n';
  }
  // Zero is the ordinary case and prints nothing.
  if (result->gameOver != 0) m_out << "  game over value " << result->gameOver << '\n';
  if (gains) {
    m_out << "  gains: score " << signedText(gains->score) << ", gold " << signedText(gains->gold)
          << ", power " << signedText(gains->power) << '\n';
  }
}

// Prints nothing itself. Both values are held for onMoveFinished, so the status appears once,
// together with the table after everything the tap set off.
void TextPrinter::onCommit(const MapPoint&, const GameSnapshot&, bool boardFull, int gameOver) {
  m_lastCommitFull = boardFull;
  m_lastCommitGameOver = gameOver;
}

void TextPrinter::onAchievement(UnitType unit, int count) {
  m_out << "achievement: " << count << " x " << unit << " (" << unitName(unit) << ") made\n";
}

void TextPrinter::onEnemyTurn(EnemyKind kind, const EnemyMoveList* moves) {
  m_out << (kind == EnemyKind::GENERALS ? "Generals walk:" : "Taoists fly:");
  // A null list means there is no enemy of this kind, which is different from enemies that stay
  // where they are.
  if (moves == nullptr) {
    m_out << " none on the board\n";
    return;
  }
  // The two lists are read in pairs, entry i of each belonging to the same enemy, and the loop
  // ends with the shorter one. A turn may read "Generals walk: (1,2)->(1,3), (4,0) stays".
  for (size_t i = 0; i < moves->from.size() && i < moves->to.size(); ++i) {
    m_out << ' ' << pointText(moves->from[i]);
    if (moves->from[i] == moves->to[i]) {
      m_out << " stays";
    } else {
      m_out << "->" << pointText(moves->to[i]);
    }
    if (i + 1 < moves->from.size()) m_out << ',';
  }
  m_out << '\n';
}

void TextPrinter::onCoins(const MapPoint& cell, int count, int goldAfter) {
  m_out << count << " coins fly out of " << pointText(cell) << ", gold now " << goldAfter << '\n';
}

void TextPrinter::onMoveFinished(const GameSnapshot& state, bool) {
  // These are the values of the latest commit, not of the snapshot, and they are printed just
  // above the table.
  m_out << "board full: " << (m_lastCommitFull ? "yes" : "no")
        << ", game status: " << m_lastCommitGameOver << '\n';
  printTable(state);
}

void TextPrinter::onExchange(UnitType stored, UnitType newHand, const GameSnapshot& state) {
  m_out << "stored " << stored << ", hand now " << newHand << '\n';
  printTable(state);
}

void TextPrinter::onUndo(const GameSnapshot& state) {
  m_out << "undo: back to the board before the last move\n";
  printTable(state);
}

void TextPrinter::onProp(int props, const GameSnapshot& state) {
  // The bounds come from the size of the name table, so 0 to 9 have names and any other number is
  // printed as "unknown" without reading past the array.
  const bool known = props >= 0 && props < static_cast<int>(std::size(kPropNames));
  m_out << "prop " << props << " (" << (known ? kPropNames[props] : "unknown") << ") applied\n";
  printTable(state);
}

void TextPrinter::onClaim(int type, int reward, const GameSnapshot& state) {
  m_out << "task " << type << " paid " << reward << " gold; a new task of its type follows\n";
  printTable(state);
}

// Prints one line and no table, since the session runs the strength clock just before a command
// that brings its own output.
void TextPrinter::onStrengthRegrown(int added, const GameSnapshot& state) {
  m_out << "strength regrew by " << added << " to " << state.strength << '\n';
}

void TextPrinter::onEnd(int gameOver, const GameSnapshot& state) {
  // Only 1 counts as passed; any other value is shown as failed.
  m_out << "*** level " << (gameOver == 1 ? "passed" : "failed") << " with score " << state.score
        << " after " << state.moves << " moves, gold now " << state.gold << "; only quit is left ***\n";
}

void TextPrinter::onSaved(const GameSnapshot& state) {
  m_out << "level saved at score " << state.score << "; the next start of this level resumes it\n";
}

void TextPrinter::onNotice(const std::string& message) { m_out << "note: " << message << '\n'; }

void TextPrinter::onError(const std::string& message) { m_out << "error: " << message << '\n'; }

}  // namespace boardplay
