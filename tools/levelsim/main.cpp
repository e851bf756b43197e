// levelsim: plays each level many times through the board rules with a simple
// player and reports how hard every level is (see --help).

#include <algorithm>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <string>

#include "GamePool.h"
#include "LevelSummary.h"
#include "Options.h"
#include "Report.h"
#include "TaskReach.h"
#include "engine/base/FileUtils.h"

namespace {

/// One game: how it ended (0 unfinished, 1 passed, 2 failed) and the score
/// after each move, separated by spaces.
void writeTraceLine(std::ostream& out, const levelsim::GameRecord& record) {
  out << record.level << ',' << record.game << ',' << record.end << ',';
  for (size_t i = 0; i < record.scoreAfterMove.size(); ++i) out << (i ? " " : "") << record.scoreAfterMove[i];
  out << '\n';
}

template <typename Write>
bool writeFile(const std::string& path, Write write) {
  // An empty path means the report was not asked for. That counts as success, so callers need not
  // test the option first.
  if (path.empty()) return true;
  std::ofstream out(path);
  if (out) write(out);
  // This covers both a file that did not open, where the write was skipped, and a stream that
  // failed during the write.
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
    // Status 2 is kept for bad options; games that could not be played and reports that could not
    // be written give 1.
    return 2;
  }
  if (options.help) {
    std::cout << levelsim::usageText(argv[0]);
    return 0;
  }
  if (!options.dataFolder.empty()) {
    std::vector<std::string> folders = engine::FileUtils::getSearchPaths();
    // The given folder goes in front of the existing search paths, which stay behind it in their
    // old order. This has to happen before playGames, whose workers read the data files.
    folders.insert(folders.begin(), options.dataFolder);
    engine::FileUtils::setSearchPaths(folders);
  }

  const bool withTasks = !options.tasksPath.empty(), withTrace = !options.tracePath.empty();
  std::vector<levelsim::GameRecord> records;
  levelsim::EngineLog log;
  if (!levelsim::playGames(options, withTasks, withTrace, records, log, error)) {
    std::cerr << "levelsim: " << error << '\n';
    return 1;
  }

  // Workers read the data files themselves; the report reads them once the games are over.
  std::optional<levelsim::TaskReach> tasks;
  if (withTasks) {
    tasks.emplace(levelsim::loadTaskVariants());
    const auto& variants = tasks->variants();
    // One variant with a unit is enough to keep this quiet. The run goes on after the warning, and
    // the exit status does not change.
    if (std::all_of(variants.begin(), variants.end(), [](const levelsim::TaskVariant& task) { return task.unit == 0; })) {
      std::cerr << "levelsim: task.ini is missing or rejected: no task has a unit\n";
    }
  }
  std::ofstream trace;
  if (withTrace) {
    trace.open(options.tracePath);
    trace << "level,game,end,scores\n";
  }
  // The map sorts by level number, while this list remembers the order in which levels first
  // appear: records of levels 7, 7 and 3 are summarised as 7, then 3.
  std::vector<int> levelOrder;
  std::map<int, levelsim::LevelTally> tallies;
  for (const levelsim::GameRecord& record : records) {
    auto tally = tallies.find(record.level);
    if (tally == tallies.end()) {
      levelOrder.push_back(record.level);
      // Pass score and reward come from the level's first record; later records only add their
      // outcome. The warning below therefore appears at most once per level.
      tally = tallies.emplace(record.level, levelsim::LevelTally(record.level, record.passScore, record.passReward)).first;
      if (record.passScore <= 0) {
        std::cerr << "levelsim: level " << record.level
                  << " has no pass score: level.ini is missing, rejected or lacks its section\n";
      }
    }
    levelsim::GameOutcome outcome;
    outcome.end = static_cast<levelsim::GameOutcome::End>(record.end);
    outcome.moves = record.moves;
    outcome.score = record.score;
    tally->second.add(outcome);
    // The marks are matched by position, so they must follow the order of loadTaskVariants.
    if (tasks) tasks->addReached(record.level, record.tasksReached);
    if (trace.is_open()) writeTraceLine(trace, record);
  }
  std::vector<levelsim::LevelSummary> summaries;
  for (int level : levelOrder) summaries.push_back(tallies.at(level).summary());

  const levelsim::RunSettings settings{options.policy, options.games, options.seed, options.maxMoves};
  if (!options.quiet) levelsim::writeLevelMarkdown(std::cout, settings, summaries);
  bool written = writeFile(options.markdownPath, [&](std::ostream& out) {
    levelsim::writeLevelMarkdown(out, settings, summaries);
  });
  // The operator evaluates its right side even when an earlier report failed, so every requested
  // report is still attempted.
  written &= writeFile(options.csvPath, [&](std::ostream& out) { levelsim::writeLevelCsv(out, summaries); });
  if (tasks) {
    written &= writeFile(options.tasksPath,
                         [&](std::ostream& out) {
                           levelsim::writeTaskMarkdown(out, settings, *tasks);
                           out << '\n';
                           levelsim::writeLowestTaskMarkdown(out, *tasks);
                         });
  }
  // A stream that failed to open or write stays failed, so the loop above writes without testing
  // and the state is looked at here.
  if (withTrace && !trace) {
    std::cerr << "levelsim: cannot write " << options.tracePath << '\n';
    written = false;
  }
  if (log.lines > 0) {
    std::cerr << "levelsim: the rules logged " << log.lines << " line(s), the first: " << log.first << '\n';
  }
  return written ? 0 : 1;
}
