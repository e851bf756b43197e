// levelsim: plays each level many times through the board rules with a simple
// player and reports how hard every level is (see --help).

#include <algorithm>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "GameRunner.h"
#include "LevelSummary.h"
#include "Options.h"
#include "PolicyFactory.h"
#include "Report.h"
#include "TaskReach.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "rules/SingleLevelState.h"

namespace {

// Game g of level L gets its own seed, so it replays alone and a level's games
// do not depend on which other levels were played.
long gameSeed(long baseSeed, int level, int game) {
  return (baseSeed * 100 + level) * levelsim::kMaxGames + game;
}

// The engine logs odd set-ups (a board too full for the start units); a
// simulator prints tables, so such lines are counted and the first one kept.
int s_engineLogLines = 0;
std::string s_firstEngineLogLine;

void countEngineLog(const char* line) {
  if (s_engineLogLines++ == 0) s_firstEngineLogLine = line;
}

/// One game: how it ended (0 unfinished, 1 passed, 2 failed) and the score
/// after each move, separated by spaces.
void writeTraceLine(std::ostream& out, int level, int game, const levelsim::GameOutcome& outcome) {
  out << level << ',' << game << ',' << outcome.end << ',';
  for (size_t i = 0; i < outcome.scoreAfterMove.size(); ++i) out << (i ? " " : "") << outcome.scoreAfterMove[i];
  out << '\n';
}

template <typename Write>
bool writeFile(const std::string& path, Write write) {
  if (path.empty()) return true;
  std::ofstream out(path);
  if (out) write(out);
  if (!out) {
    std::cerr << "levelsim: cannot write " << path << '\n';
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  levelsim::Options options;
  std::string error;
  if (!levelsim::parseOptions(argc, argv, options, error)) {
    std::cerr << "levelsim: " << error << '\n';
    return 2;
  }
  if (options.help) {
    std::cout << levelsim::usageText(argv[0]);
    return 0;
  }
  engine::setLogSink(countEngineLog);
  if (!options.dataFolder.empty()) {
    std::vector<std::string> folders = engine::FileUtils::getSearchPaths();
    folders.insert(folders.begin(), options.dataFolder);
    engine::FileUtils::setSearchPaths(folders);
  }

  std::unique_ptr<levelsim::Policy> policy = levelsim::makePolicy(options.policy);
  levelsim::GameRunner runner;
  std::optional<levelsim::TaskReach> tasks;
  if (!options.tasksPath.empty()) {
    tasks.emplace(levelsim::loadTaskVariants());
    const auto& variants = tasks->variants();
    if (std::all_of(variants.begin(), variants.end(), [](const levelsim::TaskVariant& task) { return task.unit == 0; })) {
      std::cerr << "levelsim: task.ini is missing or rejected: no task has a unit\n";
    }
  }

  std::ofstream trace;
  if (!options.tracePath.empty()) {
    trace.open(options.tracePath);
    trace << "level,game,end,scores\n";
  }
  std::vector<levelsim::LevelSummary> summaries;
  for (int level : options.levels) {
    std::optional<levelsim::LevelTally> tally;
    for (int game = 0; game < options.games; ++game) {
      const levelsim::GameOutcome outcome =
          runner.play(level, gameSeed(options.seed, level, game), *policy, options.maxMoves);
      if (!tally) {
        const SingleLevelState* chosen = SingleLevelState::sharedSingleLevel();
        tally.emplace(level, chosen->getCurrentLevelPassScore(), chosen->getCurrentLevelPassReward());
        if (chosen->getCurrentLevelPassScore() <= 0) {
          std::cerr << "levelsim: level " << level
                    << " has no pass score: level.ini is missing, rejected or lacks its section\n";
        }
      }
      tally->add(outcome);
      if (tasks) tasks->add(level, outcome.tasks);
      if (trace.is_open()) writeTraceLine(trace, level, game, outcome);
    }
    summaries.push_back(tally->summary());
  }

  const levelsim::RunSettings settings{options.policy, options.games, options.seed, options.maxMoves};
  if (!options.quiet) levelsim::writeLevelMarkdown(std::cout, settings, summaries);
  bool written = writeFile(options.markdownPath, [&](std::ostream& out) {
    levelsim::writeLevelMarkdown(out, settings, summaries);
  });
  written &= writeFile(options.csvPath, [&](std::ostream& out) { levelsim::writeLevelCsv(out, summaries); });
  if (tasks) {
    written &= writeFile(options.tasksPath,
                         [&](std::ostream& out) { levelsim::writeTaskMarkdown(out, settings, *tasks); });
  }
  if (!options.tracePath.empty() && !trace) {
    std::cerr << "levelsim: cannot write " << options.tracePath << '\n';
    written = false;
  }
  engine::setLogSink(nullptr);
  if (s_engineLogLines > 0) {
    std::cerr << "levelsim: the rules logged " << s_engineLogLines << " line(s), the first: "
              << s_firstEngineLogLine << '\n';
  }
  return written ? 0 : 1;
}
