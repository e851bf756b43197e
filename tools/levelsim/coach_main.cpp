// levelcoach: plays one seeded game of a level with one of levelsim's players
// and prints, move by move, the taps it made and the board they led to, as
// JSON lines. A program driving the desktop window with the same level and
// seed plays these taps and expects these boards: the window's rules draw
// the same units as the simulator's for the same seed.
//
//   levelcoach --level L --seed S [--policy NAME] [--max-moves M]

#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

#include "BoardCells.h"
#include "GameRunner.h"
#include "PolicyFactory.h"
#include "engine/base/Log.h"

namespace {

constexpr long kMaxSeed = 4294967295L;

void writeBoard(std::ostream& out, const UnitType* board, UnitType hand) {
  out << "\"board\":[";
  for (int i = 0; i < levelsim::kBoardSize * levelsim::kBoardSize; ++i) out << (i ? "," : "") << static_cast<int>(board[i]);
  out << "],\"hand\":" << static_cast<int>(hand);
}

/// Prints every move as one line on standard output.
class MovePrinter : public levelsim::MoveObserver {
 public:
  void started(const UnitType* board, UnitType hand) override {
    std::cout << "{\"event\":\"start\",";
    writeBoard(std::cout, board, hand);
    std::cout << "}\n";
  }
  void moved(const std::vector<MapPoint>& taps, const UnitType* board, UnitType hand, int score) override {
    std::cout << "{\"event\":\"move\",\"taps\":[";
    for (size_t i = 0; i < taps.size(); ++i) std::cout << (i ? "," : "") << '[' << taps[i].x << ',' << taps[i].y << ']';
    std::cout << "],";
    writeBoard(std::cout, board, hand);
    std::cout << ",\"score\":" << score << "}\n";
  }
};

bool wholeNumber(const char* text, long lowest, long highest, long& value) {
  char* end = nullptr;
  value = std::strtol(text, &end, 10);
  return end != text && *end == '\0' && value >= lowest && value <= highest;
}

int usage(const char* program, const std::string& why) {
  if (!why.empty()) std::cerr << "levelcoach: " << why << '\n';
  std::cerr << "usage: " << program << " --level L --seed S [--policy greedy|lookahead|random] [--max-moves M]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  long level = -1, seed = -1, maxMoves = 1000;
  std::string policyName = "lookahead";
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help") {
      usage(argv[0], "");
      return 0;
    }
    if (i + 1 >= argc) return usage(argv[0], arg + " wants a value");
    const char* value = argv[++i];
    bool good = true;
    if (arg == "--level") {
      good = wholeNumber(value, 0, 1000, level);
    } else if (arg == "--seed") {
      good = wholeNumber(value, 0, kMaxSeed, seed);
    } else if (arg == "--max-moves") {
      good = wholeNumber(value, 1, 100000, maxMoves);
    } else if (arg == "--policy") {
      policyName = value;
    } else {
      return usage(argv[0], "unknown option " + arg);
    }
    if (!good) return usage(argv[0], "bad value for " + arg + ": " + value);
  }
  if (level < 0 || seed < 0) return usage(argv[0], "--level and --seed are needed");
  std::unique_ptr<levelsim::Policy> policy = levelsim::makePolicy(policyName);
  if (!policy) return usage(argv[0], "no player called " + policyName);

  // The rules' log lines are no moves: keep standard output for the moves.
  engine::setLogSink([](const char* line) { std::cerr << line << '\n'; });
  levelsim::GameRunner runner;
  MovePrinter printer;
  runner.setObserver(&printer);
  runner.startAsTheLevelMap(true);
  const levelsim::GameOutcome outcome = runner.play(static_cast<int>(level), seed, *policy, static_cast<int>(maxMoves));
  static const char* const kEnds[] = {"unfinished", "passed", "failed"};
  std::cout << "{\"event\":\"end\",\"result\":\"" << kEnds[outcome.end] << "\",\"moves\":" << outcome.moves
            << ",\"score\":" << outcome.score << "}\n";
  return 0;
}
