#pragma once

#include <optional>
#include <string>

namespace boardplay {

/// What the command line asked for.
struct Options {
  int level = 2;  ///< level to play
  std::optional<long> seed;  ///< seeds the generator right before the level is set up
  std::string scriptPath;  ///< commands come from this file; empty reads standard input
  std::string storeFolder;  ///< keeps the preference file here; empty plays without a store
  bool json = false;  ///< one JSON object per event instead of the board picture
  bool verbose = false;  ///< shows the game's log lines on standard error
  bool help = false;
};

/// Reads argv into `options`. On a bad argument returns false and says why in `error`.
bool parseOptions(int argc, const char* const* argv, Options& options, std::string& error);

/// The --help text.
std::string usageText(const char* programName);

}  // namespace boardplay
