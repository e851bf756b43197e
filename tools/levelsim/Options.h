#pragma once

#include <string>
#include <vector>

namespace levelsim {

/// Games per level the seeds have room for.
constexpr long kMaxGames = 1000000;

/// What the command line asked for.
struct Options {
  std::vector<int> levels;  ///< levels to play, in the order given; 3..27 when none are named
  int games = 200;  ///< games per level
  long seed = 1;  ///< base seed: game g of level L is seeded from it, L and g
  std::string policy = "greedy";
  int maxMoves = 1000;  ///< a game still running after this many moves counts as unfinished
  std::string markdownPath;  ///< the per-level table as Markdown; empty writes none
  std::string csvPath;  ///< the per-level table as CSV (for plot.py); empty writes none
  std::string dataFolder;  ///< read the data files from here before the usual places; empty for none
  std::string tasksPath;  ///< how often each task variant was reached, as Markdown; empty writes none
  std::string tracePath;  ///< every game's score after each move, as CSV (calibrate.py); empty writes none
  int jobs = 1;  ///< worker processes the games are spread over
  bool quiet = false;  ///< no table on standard output
  bool help = false;
};

/// Reads argv into `options`. On a bad argument returns false and says why in `error`.
bool parseOptions(int argc, const char* const* argv, Options& options, std::string& error);

/// The --help text.
std::string usageText(const char* programName);

}  // namespace levelsim
