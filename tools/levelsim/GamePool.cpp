/*
 * Plays a set of seeded games, either in the calling process or in forked workers that each take
 * an interleaved share and hand their records back as text in a temporary file. playGames starts
 * the workers, waits for and reads them in turn, then sorts the merged records into the order of a
 * single-process run. Engine log lines are counted through one shared pointer, which has to be set
 * before the sink is installed.
 */
#include "GamePool.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>

#include "GameRunner.h"
#include "PolicyFactory.h"
#include "TaskReach.h"
#include "engine/base/Log.h"
#include "rules/SingleLevelState.h"

namespace levelsim {
namespace {

// The sink gets only the line, so it finds its counters here; each forked worker points its own
// copy at a local EngineLog.
EngineLog* s_log = nullptr;

void countEngineLog(const char* line) {
  if (s_log->lines++ == 0) s_log->first = line;
}

/// Plays the games of the run that fall to `worker` of `workers`.
std::vector<GameRecord> playShare(const Options& options, int worker, int workers, bool withTasks,
                                  bool withTrace) {
  std::unique_ptr<Policy> policy = makePolicy(options.policy);
  GameRunner runner;
  std::optional<TaskReach> tasks;
  if (withTasks) tasks.emplace(loadTaskVariants());
  std::vector<GameRecord> records;
  // Counts games across all levels, so the shares interleave: with 3 workers and two levels of 4
  // games, worker 1 takes indexes 1, 4 and 7, which are game 1 of the first level and games 0 and
  // 3 of the second.
  long index = 0;
  for (int level : options.levels) {
    for (int game = 0; game < options.games; ++game) {
      if (index++ % workers != worker) continue;
      const GameOutcome outcome = runner.play(level, gameSeed(options.seed, level, game), *policy, options.maxMoves);
      const SingleLevelState* chosen = SingleLevelState::sharedSingleLevel();
      GameRecord record;
      record.level = level;
      record.game = game;
      record.end = outcome.end;
      record.moves = outcome.moves;
      record.score = outcome.score;
      record.passScore = chosen->getCurrentLevelPassScore();
      record.passReward = chosen->getCurrentLevelPassReward();
      if (tasks) record.tasksReached = tasks->reachedBy(outcome.tasks);
      if (withTrace) record.scoreAfterMove = outcome.scoreAfterMove;
      records.push_back(std::move(record));
    }
  }
  return records;
}

/// A worker process writes its records, then "log <lines> <first line>".
void runWorker(const Options& options, int worker, bool withTasks, bool withTrace, FILE* out) {
  EngineLog log;
  s_log = &log;
  engine::setLogSink(countEngineLog);
  std::ostringstream text;
  for (const GameRecord& record : playShare(options, worker, options.jobs, withTasks, withTrace)) {
    writeRecord(text, record);
  }
  engine::setLogSink(nullptr);
  std::string first = log.first;
  // A newline inside the message would split the closing line, and readWorker would try to parse
  // the rest as a record.
  std::replace(first.begin(), first.end(), '\n', ' ');
  text << "log " << log.lines << ' ' << first << '\n';
  const std::string bytes = text.str();
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size() && std::fflush(out) == 0;
  // Ends the child here, without exit handlers or a flush of stdio buffers copied from the parent;
  // the status tells the parent whether the write succeeded.
  _exit(written ? 0 : 1);
}

bool readWorker(FILE* in, std::vector<GameRecord>& records, EngineLog& log) {
  // Parent and child share the file offset across fork, so it stands after the child's output.
  std::rewind(in);
  std::string content;
  char buffer[1 << 16];
  size_t count;
  while ((count = std::fread(buffer, 1, sizeof buffer, in)) > 0) content.append(buffer, count);
  std::istringstream lines(content);
  std::string line;
  // The log line is written last, so output without one was cut short.
  bool ended = false;
  while (std::getline(lines, line)) {
    if (line.rfind("log ", 0) == 0) {
      std::istringstream tail(line.substr(4));
      int lines = 0;
      tail >> lines;
      std::string first;
      std::getline(tail >> std::ws, first);
      // Keeps the message of the first worker, in reading order, that logged anything: counts of
      // 0, 3 and 2 keep the second worker's and total 5.
      if (log.lines == 0 && lines > 0) log.first = first;
      log.lines += lines;
      ended = true;
      continue;
    }
    GameRecord record;
    if (!parseRecord(line, record)) return false;
    records.push_back(std::move(record));
  }
  return ended;
}

}  // namespace

// Seeds stay distinct for one base while level is within 0 to 99 and game within 0 to kMaxGames -
// 1.
long gameSeed(long baseSeed, int level, int game) { return (baseSeed * 100 + level) * kMaxGames + game; }

bool playGames(const Options& options, bool withTasks, bool withTrace, std::vector<GameRecord>& records,
               EngineLog& log, std::string& error) {
  if (options.jobs <= 1) {
    s_log = &log;
    engine::setLogSink(countEngineLog);
    records = playShare(options, 0, 1, withTasks, withTrace);
    engine::setLogSink(nullptr);
    return true;
  }
  struct Worker {
    pid_t pid;
    FILE* out;
  };
  std::vector<Worker> workers;
  // Text still buffered at the fork would be copied into each child and could be written twice.
  std::fflush(nullptr);
  for (int worker = 0; worker < options.jobs; ++worker) {
    FILE* out = std::tmpfile();
    // A missing temporary file counts as a failed fork, so one branch below handles both.
    const pid_t pid = out ? fork() : -1;
    if (pid == 0) runWorker(options, worker, withTasks, withTrace, out);
    if (pid < 0) {
      error = "cannot start worker process " + std::to_string(worker);
      if (out) std::fclose(out);
      break;
    }
    workers.push_back({pid, out});
  }
  bool ok = error.empty();
  // Runs over every started worker even after an error, so each is reaped and its file closed; the
  // first error is the one kept.
  for (const Worker& worker : workers) {
    int status = 0;
    const bool exited = waitpid(worker.pid, &status, 0) == worker.pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (ok && !exited) {
      error = "a worker process failed";
      ok = false;
    }
    if (ok && !readWorker(worker.out, records, log)) {
      error = "a worker process wrote a damaged record";
      ok = false;
    }
    std::fclose(worker.out);
  }
  if (!ok) return false;
  // Back into the order one process plays them in.
  std::vector<int> levelOrder;
  // A level asked for twice keeps its first place: 5, 3, 5 becomes 5, 3.
  for (int level : options.levels) {
    if (std::find(levelOrder.begin(), levelOrder.end(), level) == levelOrder.end()) levelOrder.push_back(level);
  }
  auto position = [&](const GameRecord& record) {
    return std::make_pair(std::find(levelOrder.begin(), levelOrder.end(), record.level) - levelOrder.begin(),
                          record.game);
  };
  std::stable_sort(records.begin(), records.end(),
                   [&](const GameRecord& a, const GameRecord& b) { return position(a) < position(b); });
  return true;
}

}  // namespace levelsim
