/*
 * Turns one line of input into a Command: the first word picks the kind, and the line is refused
 * unless exactly the arguments of that kind follow.
 */
#include "Command.h"

#include <sstream>

namespace boardplay {
namespace {

Command invalid(const std::string& why) {
  Command command;
  command.kind = Command::INVALID;
  command.error = why;
  return command;
}

/// True when only blanks are left in `in`.
bool atEnd(std::istringstream& in) {
  std::string rest;
  // Consumes a word when there is one, so it belongs after the last argument has been read.
  return !(in >> rest);
}

}  // namespace

Command parseCommand(const std::string& line) {
  std::istringstream in(line);
  std::string word;
  // A successful read gives at least one character, so word[0] exists.
  if (!(in >> word) || word[0] == '#') return Command{};

  Command command;
  if (word == "tap") {
    command.kind = Command::TAP;
    // "tap 3 4 5" fails here because the 5 is left over.
    if (!(in >> command.x >> command.y) || !atEnd(in)) return invalid("usage: tap X Y");
  } else if (word == "prop") {
    command.kind = Command::PROP;
    if (!(in >> command.props) || !atEnd(in)) return invalid("usage: prop N");
  } else if (word == "claim") {
    command.kind = Command::CLAIM;
    if (!(in >> command.taskType) || !atEnd(in)) return invalid("usage: claim T");
  } else if (word == "undo" || word == "quit") {
    command.kind = word == "undo" ? Command::UNDO : Command::QUIT;
    if (!atEnd(in)) return invalid("'" + word + "' takes no arguments");
  } else {
    return invalid("unknown command '" + word + "' (tap X Y, undo, prop N, claim T, quit)");
  }
  return command;
}

}  // namespace boardplay
