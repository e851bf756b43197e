// Loading the game data at start-up from the shipped files.
#include <benchmark/benchmark.h>

#include "data/GameInfo.h"
#include "data/KobIniFileCache.h"

namespace {

// A cold start: every data file read and parsed again, then every table filled.
void BM_GameInfoInit(benchmark::State& bench) {
  GameInfo* info = GameInfo::shareGameInfo();
  kob::KobIniFileCache* cache = kob::KobIniFileCache::sharedKobIniFileCache();
  for (auto _ : bench) {
    cache->removeAllFiles();
    benchmark::DoNotOptimize(info->init());
    info->setLanguage(0);
  }
}
BENCHMARK(BM_GameInfoInit)->Unit(benchmark::kMillisecond);

// The same with the files already cached, as when the profile is refreshed.
void BM_GameInfoInitCached(benchmark::State& bench) {
  GameInfo* info = GameInfo::shareGameInfo();
  for (auto _ : bench) {
    benchmark::DoNotOptimize(info->init());
    info->setLanguage(0);
  }
}
BENCHMARK(BM_GameInfoInitCached)->Unit(benchmark::kMillisecond);

}  // namespace
