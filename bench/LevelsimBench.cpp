// Speed of levelsim's players: whole games of level 3 through the real rules.
#include <benchmark/benchmark.h>

#include "GameRunner.h"
#include "GreedyPolicy.h"
#include "LookaheadPolicy.h"

namespace {

constexpr int kLevel = 3;
constexpr int kMaxMoves = 1000;

template <typename Player>
void playGames(benchmark::State& bench) {
  levelsim::GameRunner runner;
  Player player;
  // Seeds count up from 1 in each run, so the games differ from one another while both players
  // meet the same sequence of seeds.
  long seed = 1;
  long moves = 0;
  for (auto _ : bench) moves += runner.play(kLevel, seed++, player, kMaxMoves).moves;
  // One item is one whole game, so the reported rate is games per second; the counter below gives
  // their average length in moves.
  bench.SetItemsProcessed(bench.iterations());
  bench.counters["moves_per_game"] = benchmark::Counter(static_cast<double>(moves) / bench.iterations());
}

void BM_LookaheadGame(benchmark::State& bench) { playGames<levelsim::LookaheadPolicy>(bench); }
BENCHMARK(BM_LookaheadGame)->Unit(benchmark::kMillisecond);

void BM_GreedyGame(benchmark::State& bench) { playGames<levelsim::GreedyPolicy>(bench); }
BENCHMARK(BM_GreedyGame)->Unit(benchmark::kMillisecond);

}  // namespace
