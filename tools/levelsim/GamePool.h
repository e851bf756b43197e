#pragma once

#include <string>
#include <vector>

#include "GameRecord.h"
#include "Options.h"

namespace levelsim {

/// What the rules logged while the games ran: the simulator counts the lines
/// and keeps the first one.
struct EngineLog {
  int lines = 0;
  std::string first;
};

/// Plays every game `options` asks for, in this process or spread over
/// `options.jobs` worker processes (game i of the whole run goes to worker
/// i mod jobs). Every game is seeded alone, so the records are the same
/// either way; they come back in the order of the levels asked for, then by
/// game. Task marks are filled when `withTasks`, score traces when `withTrace`.
/// False (and `error` says why) when a worker failed.
bool playGames(const Options& options, bool withTasks, bool withTrace, std::vector<GameRecord>& records,
               EngineLog& log, std::string& error);

/// Game g of level L gets its own seed, so it replays alone and a level's
/// games do not depend on which other levels were played.
long gameSeed(long baseSeed, int level, int game);

}  // namespace levelsim
