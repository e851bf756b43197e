#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <vector>

namespace levelsim {

/// What the report keeps of one game, in a form that crosses a process
/// boundary as one line of text.
struct GameRecord {
  int level = 0;
  int game = 0;
  int end = 0;  ///< GameOutcome::End
  int moves = 0;
  int score = 0;
  int passScore = 0;  ///< of the level as the game read it
  int passReward = 0;
  std::vector<bool> tasksReached;  ///< per task variant, when tasks are reported
  std::vector<int> scoreAfterMove;  ///< when a trace is written
};

/// One line, ending in '\n'.
void writeRecord(std::ostream& out, const GameRecord& record);
/// Reads the line `writeRecord` wrote; false on a damaged line.
bool parseRecord(const std::string& line, GameRecord& record);

}  // namespace levelsim
