#pragma once

#include <string>

namespace boardplay {

/// One line of player input.
struct Command {
  enum Kind {
    SKIP,  ///< blank line or comment
    TAP,
    UNDO,
    PROP,
    CLAIM,
    QUIT,
    INVALID,  ///< `error` says what is wrong
  };

  Kind kind = SKIP;
  int x = 0;  ///< tap: cell
  int y = 0;
  int props = 0;  ///< prop: the `PropsType` value
  int taskType = 0;  ///< claim: the type of the done task
  std::string error;
};

/// Reads one input line. Range checks that need the rules (cell on the
/// board, known prop) are left to the session.
Command parseCommand(const std::string& line);

}  // namespace boardplay
