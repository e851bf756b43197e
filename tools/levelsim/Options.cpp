/*
 * Turns the command line into Options in a single pass from left to right. parseOptions reads a
 * flag, or a name with its value, and hands numbers and level lists to the helpers, which check
 * the range before a number is narrowed to int. The first bad argument ends the pass with a
 * message in `error`, while what earlier arguments set stays in `options`. The default levels are
 * filled in after the pass, because an empty list is the sign that none were named.
 */
#include "Options.h"

#include <cerrno>
#include <cstdlib>

#include "PolicyFactory.h"

namespace levelsim {
namespace {

constexpr int kFirstLevel = 0;
constexpr int kLastLevel = 27;
constexpr long kMaxMoves = 1000000;
constexpr long kMaxJobs = 64;

// The whole text must be one decimal number. strtol sets errno on overflow but does not clear it
// on success, so it is reset first. For "12x" `end` stops at the x, and for text without digits it
// stays at the start, so both are refused.
bool parseLong(const std::string& text, long& value) {
  if (text.empty()) return false;
  errno = 0;
  char* end = nullptr;
  value = std::strtol(text.c_str(), &end, 10);
  return errno == 0 && *end == '\0';
}

// Accepts 1 to `most`. `value` keeps its old content on failure, and the cast is exact because the
// limits passed in fit an int.
bool parsePositive(const std::string& text, int& value, long most) {
  long number = 0;
  if (!parseLong(text, number) || number < 1 || number > most) return false;
  value = static_cast<int>(number);
  return true;
}

/// "3-27", "5", "3,7,10-12": levels in the order written.
bool parseLevels(const std::string& text, std::vector<int>& levels, std::string& error) {
  // Each round takes the text up to the next comma. "3,7,10-12" gives 3, 7, 10, 11, 12. An empty
  // item, as in "3," or "", fails in parseLong and is reported, which is why the loop also runs
  // when `start` equals the size.
  size_t start = 0;
  while (start <= text.size()) {
    const size_t comma = text.find(',', start);
    const std::string item = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    const size_t dash = item.find('-');
    long first = 0, last = 0;
    const bool ok = dash == std::string::npos
                        ? parseLong(item, first) && (last = first, true)
                        : parseLong(item.substr(0, dash), first) && parseLong(item.substr(dash + 1), last);
    // The last condition refuses any range that spans level 1, so "0-3" fails as a whole and has
    // to be written "0,2-3".
    if (!ok || first > last || first < kFirstLevel || last > kLastLevel || (first <= 1 && last >= 1)) {
      error = "--levels: \"" + item + "\" is not a level or a range of levels (0, 2..27; 1 is the locked slot)";
      return false;
    }
    for (long level = first; level <= last; ++level) levels.push_back(static_cast<int>(level));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return true;
}

}  // namespace

bool parseOptions(int argc, const char* const* argv, Options& options, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    const std::string name = argv[i];
    // Flags come before the check for a following value, since they take none and may stand last.
    if (name == "--help" || name == "-h") {
      options.help = true;
      continue;
    }
    if (name == "--quiet") {
      options.quiet = true;
      continue;
    }
    if (i + 1 >= argc) {
      error = name + " needs a value (see --help)";
      return false;
    }
    // The next argument is taken as the value whatever it looks like, and the increment keeps the
    // loop from reading it again as a name.
    const std::string value = argv[++i];
    if (name == "--levels") {
      if (!parseLevels(value, options.levels, error)) return false;
    } else if (name == "--games") {
      if (!parsePositive(value, options.games, kMaxGames)) {
        error = "--games: \"" + value + "\" is not a number from 1 to " + std::to_string(kMaxGames);
        return false;
      }
    } else if (name == "--seed") {
      if (!parseLong(value, options.seed)) {
        error = "--seed: \"" + value + "\" is not a number";
        return false;
      }
    } else if (name == "--policy") {
      if (!isPolicyName(value)) {
        error = "--policy: \"" + value + "\" is not one of " + policyNames();
        return false;
      }
      options.policy = value;
    } else if (name == "--max-moves") {
      if (!parsePositive(value, options.maxMoves, kMaxMoves)) {
        error = "--max-moves: \"" + value + "\" is not a number from 1 to " + std::to_string(kMaxMoves);
        return false;
      }
    } else if (name == "--jobs") {
      if (!parsePositive(value, options.jobs, kMaxJobs)) {
        error = "--jobs: \"" + value + "\" is not a number from 1 to " + std::to_string(kMaxJobs);
        return false;
      }
    } else if (name == "--markdown") {
      options.markdownPath = value;
    } else if (name == "--csv") {
      options.csvPath = value;
    } else if (name == "--trace") {
      options.tracePath = value;
    } else if (name == "--data") {
      options.dataFolder = value;
    } else if (name == "--tasks") {
      options.tasksPath = value;
    } else {
      error = "unknown option " + name + " (see --help)";
      return false;
    }
  }
  if (options.levels.empty()) {
    // The tutorial and the endless level are left out unless named, which leaves 25 levels.
    for (int level = 3; level <= kLastLevel; ++level) options.levels.push_back(level);
  }
  return true;
}

// The games limit and the policy names come from the code, but the defaults are typed into the
// text and must be kept equal to those in Options.
std::string usageText(const char* programName) {
  return std::string("usage: ") + programName +
         " [options]\n"
         "Plays each level many times through the board rules with a simple player\n"
         "and reports pass rate, moves to pass and score spread per level.\n"
         "  --levels LIST    levels to play, e.g. 3-27 or 3,5,10-12 (default 3-27;\n"
         "                   2 is the endless level, 0 the tutorial)\n"
         "  --games N        games per level, at most " + std::to_string(kMaxGames) + " (default 200)\n"
         "  --seed S         base seed; every game is seeded from S, its level and\n"
         "                   its number, so one game replays alone (default 1)\n"
         "  --policy NAME    " + policyNames() + " (default greedy)\n"
         "  --max-moves M    stop a game after M moves (default 1000)\n"
         "  --jobs N         spread the games over N processes; the figures are the\n"
         "                   same as with one (default 1)\n"
         "  --markdown FILE  write the table as Markdown\n"
         "  --csv FILE       write the table as CSV (input of plot.py)\n"
         "  --tasks FILE     write how often every task variant of task.ini was reached\n"
         "  --trace FILE     write every game's score after each move (input of\n"
         "                   calibrate.py)\n"
         "  --data DIR       read level.ini and task.ini from DIR first (to try out\n"
         "                   a variant without touching Resources/)\n"
         "  --quiet          print nothing but errors\n";
}

}  // namespace levelsim
