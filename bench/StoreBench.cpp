// One field change of a signed record through the real store: the Java host
// in a VM inside this program, its preference file in a temporary folder.
#include <benchmark/benchmark.h>

#include <string>
#include <thread>
#include <vector>

#include "EmbeddedJvm.h"
#include "persist/sgpgz.h"

namespace {

/// A 27-field "User" record like the game's, in a fresh store.
bool prepareUser(bool flush) {
  if (!kob::EmbeddedJvm::setFlushToDisk(flush)) {
    return false;
  }
  std::string value = "0|1|1|1|3|0|0|400|player|enc1:AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA|nick|1|0|0|0|0|0|0|0|1|0"
                      "|0|0|0|0|0|0";
  return sgpgz::KobPutStringByEncrypt("User", value);
}

void alterLoop(benchmark::State& state, bool flush) {
  if (!prepareUser(flush)) {
    state.SkipWithError("no store");
    return;
  }
  int gold = 0;
  for (auto _ : state) {
    if (!sgpgz::AlterData("User", 6, ++gold)) {
      state.SkipWithError("AlterData failed");
      break;
    }
  }
}

/// On a thread that the VM already knows, as the main thread is.
void BM_AlterData(benchmark::State& state) { alterLoop(state, false); }
BENCHMARK(BM_AlterData)->Repetitions(9)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

/// The same with the disk flush of every change, as the app runs.
void BM_AlterData_Flushed(benchmark::State& state) { alterLoop(state, true); }
BENCHMARK(BM_AlterData_Flushed)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

/// From a worker thread that is not attached: each store call attaches and detaches it.
void BM_AlterData_WorkerThread(benchmark::State& state) {
  if (!prepareUser(false)) {
    state.SkipWithError("no store");
    return;
  }
  int gold = 0;
  for (auto _ : state) {
    bool ok = true;
    std::thread([&] { ok = sgpgz::AlterData("User", 6, ++gold); }).join();
    if (!ok) {
      state.SkipWithError("AlterData failed");
      break;
    }
  }
}
BENCHMARK(BM_AlterData_WorkerThread)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

}  // namespace
