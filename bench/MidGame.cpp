/*
 * Plays seeded games with a greedy policy on the shared GameState and stops at the first position
 * that suits the benchmarks. Each turn judges the cells one by one, makes the best move and lets
 * the enemies move. From the sixteenth move on, the board is also searched for the wanted cells.
 * The result points at the shared state, which is left in the position found.
 */
#include "bench/MidGame.h"

#include <cstdio>
#include <cstdlib>

#include "engine/base/Random.h"
#include "rules/GameState.h"
#include "rules/SingleLevelState.h"

namespace {

constexpr int kSize = GameState::kBoardSize;
constexpr int kMaxMovesPerGame = 150;

bool onBoard(int x, int y) { return x >= 0 && x < kSize && y >= 0 && y < kSize; }

int mergeSteps(const JudgeResult* result) {
  // A result whose first entry has no merged groups gives 0, which still ranks above the -1 for no
  // result.
  return result && !result->levelUpUnits.empty()
             ? static_cast<int>(result->levelUpUnits.front().mergedGroups.size())
             : -1;
}

bool isPlainUnit(UnitType unit) { return unit >= UNIT_MAIN_1 && unit <= UNIT_STONE_2; }

/// Occupied cells around (x, y); -1 when one of the four is off the board.
int takenNeighbours(const UnitType* board, int x, int y) {
  int taken = 0;
  for (const MapPoint& offset : NEIGHBOUR_OFFSETS) {
    const int nx = x + offset.x, ny = y + offset.y;
    // A cell on the edge gives -1 at once, so it can never pass the test for four taken
    // neighbours.
    if (!onBoard(nx, ny)) return -1;
    taken += board[nx * kSize + ny] != UNIT_EMPTY;
  }
  return taken;
}

/// One greedy move: the placement that merges most, or the first hammer target.
bool playGreedyMove(GameState& state) {
  MapPoint best(-1, -1);
  int bestSteps = -1;
  for (int x = 0; x < kSize; ++x) {
    for (int y = 0; y < kSize; ++y) {
      if (MapPoint(x, y) == GameState::kLockerPoint) continue;
      const int steps = mergeSteps(state.judgeCurrentMove(x, y));
      // The strict comparison keeps the first of equal cells, in order of x and then y, so a seed
      // replays the same way.
      if (steps > bestSteps) {
        bestSteps = steps;
        best = MapPoint(x, y);
      }
    }
  }
  if (bestSteps < 0) return false;
  // The scan ended on another cell, so the chosen one is judged again right before the move.
  state.judgeCurrentMove(best.x, best.y);
  state.makeMove(best.x, best.y);
  state.enemyGeneralMove();
  state.enemyTaoistMove();
  return state.isGameOver() == 0;
}

bool findCells(GameState& state, MidGame& game) {
  if (!isPlainUnit(state.getNewUnit())) return false;
  if (state.countUnit(UNIT_GENERAL) == 0 || state.countUnit(UNIT_TAOIST) == 0) return false;
  const UnitType* board = state.getMap();
  bool chain = false, ruby = false;
  for (int x = 0; x < kSize; ++x) {
    for (int y = 0; y < kSize; ++y) {
      if (board[x * kSize + y] != UNIT_EMPTY) continue;
      // Once a chain cell is known, the remaining cells are no longer judged for one.
      if (!chain && mergeSteps(state.judgeCurrentMove(x, y)) >= 2) {
        chain = true;
        game.chainCell = MapPoint(x, y);
      }
      if (!ruby && takenNeighbours(board, x, y) == 4) {
        ruby = true;
        game.rubyCell = MapPoint(x, y);
      }
    }
  }
  return chain && ruby;
}

}  // namespace

MidGame reachMidGame() {
  MidGame game;
  game.state = GameState::sharedGameState();
  GameState& state = *game.state;
  for (long seed = 1; seed < 10000; ++seed) {
    // Seeded before the reset and the map setup, so that random draws in either also follow from
    // the seed.
    engine::seedRandom(seed);
    SingleLevelState::sharedSingleLevel()->setCurrentLevel(2);
    state.reset();
    state.initMap();
    state.recoredCurrentMove();
    for (int move = 0; move < kMaxMovesPerGame && playGreedyMove(state); ++move) {
      if (move >= 15 && findCells(state, game)) return game;
    }
  }
  std::fprintf(stderr, "no mid-game position found\n");
  std::abort();
}
