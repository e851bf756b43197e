/*
 * Turns the command line into an Options record and holds the help text. parseOptions walks the
 * arguments once from left to right, taking the value of an option from the next argument, and
 * stops at the first bad one with a message in error. Options read before that point are already
 * stored, so the record is only complete when true is returned. A repeated option overwrites its
 * earlier value.
 */
#include "Options.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "PlayableLevels.h"

namespace boardplay {
namespace {

constexpr long kMaxSeed = 4294967295L;

// Accepts text only if strtol consumes all of it, so "12x" fails while "-3" and " 12" pass; the
// range is left to the caller. Empty text is refused first, because strtol would read it as 0 with
// the end pointer on the terminator.
bool parseLong(const char* text, long& value) {
  if (text == nullptr || *text == '\0') return false;
  char* end = nullptr;
  // strtol sets errno on overflow but does not clear it on success, so an older error would make a
  // good number fail.
  errno = 0;
  value = std::strtol(text, &end, 10);
  return errno == 0 && *end == '\0';
}

}  // namespace

bool parseOptions(int argc, const char* const* argv, Options& options, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool takesValue = arg == "--seed" || arg == "--level" || arg == "--script" || arg == "--store";
    // This check lets the branches below read argv[++i] without testing the bound again. The next
    // argument is taken as it stands, so "--script --json" names a script file "--json".
    if (takesValue && i + 1 >= argc) {
      error = arg + " needs a value";
      return false;
    }
    if (arg == "--help" || arg == "-h") {
      // The loop goes on after this, so a bad argument later in the line still makes the call
      // return false.
      options.help = true;
    } else if (arg == "--json") {
      options.json = true;
    } else if (arg == "--verbose") {
      options.verbose = true;
    } else if (arg == "--seed") {
      long seed = 0;
      // The generator keeps 32 bits of its seed: a larger one would replay
      // the game of another seed.
      if (!parseLong(argv[++i], seed) || seed < 0 || seed > kMaxSeed) {
        error = std::string("--seed wants a whole number from 0 to ") + std::to_string(kMaxSeed) + ", not '" +
                argv[i] + "'";
        return false;
      }
      options.seed = seed;
    } else if (arg == "--level") {
      long level = 0;
      if (!parseLong(argv[++i], level)) {
        error = std::string("--level wants a level number, not '") + argv[i] + "'";
        return false;
      }
      // The level is compared again after narrowing, because a large number can shrink to a
      // playable one: with a 64-bit long and a 32-bit int, 4294967298 becomes 2, which differs
      // from the original and is refused.
      const int asInt = static_cast<int>(level);
      if (asInt != level || !isPlayableLevel(asInt)) {
        error = "level " + std::to_string(level) + " cannot be played: " + playableLevelsText();
        return false;
      }
      options.level = asInt;
    } else if (arg == "--script") {
      options.scriptPath = argv[++i];
    } else if (arg == "--store") {
      options.storeFolder = argv[++i];
      if (options.storeFolder.empty()) {
        error = "--store wants a folder";
        return false;
      }
    } else {
      error = "unknown option '" + arg + "' (try --help)";
      return false;
    }
  }
  return true;
}

// The seed limit, the level range, the default level and the prop numbers are written out here by
// hand, so a change to kMaxSeed, isPlayableLevel or the Options defaults must be repeated in this
// text.
std::string usageText(const char* programName) {
  std::string text = "usage: ";
  text += programName;
  text +=
      " [--level L] [--seed N] [--script FILE] [--store DIR] [--json] [--verbose]\n"
      "\n"
      "Plays the board rules in the terminal, one command a line.\n"
      "\n"
      "options:\n"
      "  --level L      level to play: 0 the tutorial, 2 the endless level (default),\n"
      "                 3 to 27 the story levels\n"
      "  --seed N       seed the random generator with N (0 to 4294967295) right before the\n"
      "                 level is set up, so the same seed and commands replay the same game\n"
      "  --script FILE  read the commands from FILE instead of the keyboard\n"
      "  --store DIR    keep the player's preference file in DIR (made when missing): the\n"
      "                 profile, the achievements and the saved level. Quitting in the\n"
      "                 middle of a level saves it, and the next start of that level\n"
      "                 resumes it. Without --store every start is a first run. When the\n"
      "                 level cannot be saved, boardplay says so and exits with status 1.\n"
      "  --json         print one JSON object a line per event instead of the board picture\n"
      "  --verbose      show the game's log lines on standard error\n"
      "  --help         show this text\n"
      "\n"
      "commands:\n"
      "  tap X Y        tap board cell (X, Y); x = 0..5 left to right, y = 0..5 bottom to top,\n"
      "                 the storage cell is (0, 5). Tap an empty cell once to preview, again to place.\n"
      "  undo           take back the last move\n"
      "  claim T        take the gold of the done task of type T (1..4); a new task\n"
      "                 of that type takes its place\n"
      "  prop N         apply prop N as if it were bought: 0 strength +100, 1 strength +200,\n"
      "                 2 ruby, 3 hammer, 4 staff, 5..8 units 11..14, 9 undo\n"
      "  quit           stop (with --store, the running level is saved)\n"
      "  Blank lines and lines starting with '#' are skipped.\n";
  return text;
}

}  // namespace boardplay
