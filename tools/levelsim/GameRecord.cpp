/*
 * Turns a game record into one line of space-separated fields and back; both functions must keep
 * the same field order.
 */
#include "GameRecord.h"

#include <sstream>

namespace levelsim {

void writeRecord(std::ostream& out, const GameRecord& record) {
  out << record.level << ' ' << record.game << ' ' << record.end << ' ' << record.moves << ' ' << record.score
      << ' ' << record.passScore << ' ' << record.passReward << ' ';
  // The dash keeps this field from being blank, which would make the reader take the score count
  // for the marks; marks true, false, true are written as 101.
  out << (record.tasksReached.empty() ? "-" : "");
  for (bool reached : record.tasksReached) out << (reached ? '1' : '0');
  // The count goes first so that the reader knows how many scores must follow.
  out << ' ' << record.scoreAfterMove.size();
  for (int score : record.scoreAfterMove) out << ' ' << score;
  out << '\n';
}

bool parseRecord(const std::string& line, GameRecord& record) {
  std::istringstream in(line);
  std::string tasks;
  size_t scores = 0;
  if (!(in >> record.level >> record.game >> record.end >> record.moves >> record.score >> record.passScore >>
        record.passReward >> tasks >> scores)) {
    return false;
  }
  record.tasksReached.clear();
  if (tasks != "-") {
    for (char mark : tasks) {
      if (mark != '0' && mark != '1') return false;
      record.tasksReached.push_back(mark == '1');
    }
  }
  record.scoreAfterMove.resize(scores);
  for (size_t i = 0; i < scores; ++i) {
    if (!(in >> record.scoreAfterMove[i])) return false;
  }
  return true;
}

}  // namespace levelsim
