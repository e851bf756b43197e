#pragma once

#include <optional>
#include <string>

namespace engine {

/// One line of an input script, as a program or a person writes it to drive
/// the desktop runner:
///
///   tap X Y      a touch at design point (X, Y) (800 x 480, y up)
///   cell X Y     a touch at the centre of board cell (X, Y)
///   close        the topmost dialog's close button, or the back key
///   press TAG    a touch at the centre of the button tagged TAG that shows on
///                top (a map's level, a tab: what a driver names by meaning)
///   key back     the back key
///   text WORDS   typed text for the focused text field (the rest of the line)
///   wait S       S seconds of frame time
///   shot NAME    a screenshot NAME.png in the screenshot folder
///
/// Blank lines and lines starting with "#" are skipped.
struct InputScriptLine {
  enum class Kind { Tap, Cell, Press, Close, KeyBack, Text, Wait, Shot };

  Kind kind = Kind::Tap;
  float x = 0.0f;  ///< tap: design units; cell: the column
  float y = 0.0f;
  std::string text;      ///< text: what is typed; shot: the picture's name
  double seconds = 0.0;  ///< wait
  int tag = 0;           ///< press
  int number = 0;        ///< the line's number in its script, from 1
  std::string source;    ///< the line as written, for messages

  /// The line numbered `number`; nothing for a blank or comment line, and
  /// nothing with `error` set when the line is not understood.
  static std::optional<InputScriptLine> parse(const std::string& line, int number, std::string& error);
};

}  // namespace engine
