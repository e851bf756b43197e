// Saving the running level and restoring it, as the game does when the player
// pauses or leaves and later comes back to the level: the "Level%d" record
// and the profile fields, through the Java host's store in an embedded VM.
#include <benchmark/benchmark.h>

#include <string>

#include "EmbeddedJvm.h"
#include "bench/MidGame.h"
#include "rules/GameState.h"

namespace {

/// One save, then the level start of the game screen: reset and restore. The
/// position is a mid-game of the endless level, whose save also updates the
/// per-period best scores, so it is the dearest level to save.
void saveRestoreLoop(benchmark::State& bench, bool flush) {
  const MidGame game = reachMidGame();
  if (!kob::EmbeddedJvm::setFlushToDisk(flush)) {
    bench.SkipWithError("no store");
    return;
  }
  GameState& state = *game.state;
  const std::string before(reinterpret_cast<const char*>(state.getMap()), 36 * sizeof(UnitType));
  for (auto _ : bench) {
    state.saveCurrentLevelInfo();
    state.reset();
    state.readCurrentLevelInfo();
  }
  const std::string after(reinterpret_cast<const char*>(state.getMap()), 36 * sizeof(UnitType));
  if (after != before) bench.SkipWithError("the restored board differs from the saved one");
}

/// The store without the disk flush of each change, as the store benchmark measures it.
void BM_SaveRestoreLevel(benchmark::State& bench) { saveRestoreLoop(bench, false); }
BENCHMARK(BM_SaveRestoreLevel)->Repetitions(9)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

/// With the disk flush of every change, as the app runs.
void BM_SaveRestoreLevel_Flushed(benchmark::State& bench) { saveRestoreLoop(bench, true); }
BENCHMARK(BM_SaveRestoreLevel_Flushed)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

}  // namespace
