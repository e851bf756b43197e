// Speed of the board rules on a mid-game position reached by real play.
#include <benchmark/benchmark.h>

#include "bench/MidGame.h"
#include "rules/GameState.h"

namespace {

void BM_JudgeNormalPlacement(benchmark::State& bench) {
  const MidGame game = reachMidGame();
  for (auto _ : bench) {
    benchmark::DoNotOptimize(game.state->judgeCurrentMove(game.chainCell.x, game.chainCell.y));
  }
}
BENCHMARK(BM_JudgeNormalPlacement);

void BM_JudgeRuby(benchmark::State& bench) {
  const MidGame game = reachMidGame();
  game.state->purchasePropsByMoney(PROPS_RUBY);
  for (auto _ : bench) {
    benchmark::DoNotOptimize(game.state->judgeCurrentMove(game.rubyCell.x, game.rubyCell.y));
  }
}
BENCHMARK(BM_JudgeRuby);

// Judge, commit and both enemy turns. Each iteration ends with an undo so the
// next one plays the same move again; the figure includes that undo.
void BM_MoveAndEnemyTurns(benchmark::State& bench) {
  const MidGame game = reachMidGame();
  GameState& state = *game.state;
  for (auto _ : bench) {
    state.judgeCurrentMove(game.chainCell.x, game.chainCell.y);
    state.makeMove(game.chainCell.x, game.chainCell.y);
    benchmark::DoNotOptimize(state.enemyGeneralMove());
    benchmark::DoNotOptimize(state.enemyTaoistMove());
    benchmark::DoNotOptimize(state.unDo());
  }
}
BENCHMARK(BM_MoveAndEnemyTurns);

}  // namespace
