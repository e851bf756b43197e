// A frame of the game scene while a move plays out on the board, headless:
// a chain of merges sliding with its pop-ups rising, Generals walking and
// Taoists flying, over the HUD and the scene's weather.
#include <benchmark/benchmark.h>

#include "data/GameInfo.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/backend/headless/HeadlessRunner.h"
#include "game/GameLayer.h"
#include "game/GameSceneSetup.h"
#include "persist/PlayerState.h"
#include "rules/GameState.h"
#include "rules/MoveSequence.h"
#include "shell/GameScene.h"
#include "shell/LogoLayer.h"
#include "toolkit/DesignSpace.h"
#include "toolkit/NodeTags.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kWantedSteps = 3;
/// Story levels with Generals and Taoists.
constexpr int kLevels[] = {9, 14, 20, 25};

/// The empty cell whose placement merges the most steps, and how many.
std::pair<MapPoint, int> longestChain() {
  GameState* state = GameState::sharedGameState();
  std::pair<MapPoint, int> best{MapPoint(-1, -1), 0};
  for (int x = 0; x < 6; ++x) {
    for (int y = 0; y < 6; ++y) {
      if (state->getMap()[x * 6 + y] != UNIT_EMPTY) continue;
      const JudgeResult* judged = state->judgeCurrentMove(x, y);
      int steps = 0;
      if (judged != nullptr) {
        for (const LevelUpUnit& record : judged->levelUpUnits) steps += static_cast<int>(record.mergedGroups.size());
      }
      state->resetGameTempMap();
      if (steps > best.second) best = {MapPoint(x, y), steps};
    }
  }
  return best;
}

int countEnemies() {
  int enemies = 0;
  for (int i = 0; i < 36; ++i) {
    const int unit = GameState::sharedGameState()->getMap()[i];
    enemies += unit == UNIT_GENERAL || unit == UNIT_TAOIST;
  }
  return enemies;
}

/// A move that merges nothing, so the board fills up: the hand on an empty
/// cell, a tool on the first unit it can take.
void playQuietMove(MoveSequence& sequence) {
  GameState* state = GameState::sharedGameState();
  const UnitType hand = state->getNewUnit();
  MapPoint empty(-1, -1);
  MapPoint unit(-1, -1);
  for (int x = 0; x < 6; ++x) {
    for (int y = 0; y < 6; ++y) {
      const int shown = state->getMap()[x * 6 + y];
      if (shown != UNIT_EMPTY) {
        if (shown != UNIT_LOCKER && unit.x < 0) unit = MapPoint(x, y);
        continue;
      }
      const JudgeResult* judged = state->judgeCurrentMove(x, y);
      const bool merges =
          judged != nullptr && !judged->levelUpUnits.empty() && !judged->levelUpUnits.front().mergedGroups.empty();
      state->resetGameTempMap();
      if (judged != nullptr && !merges && empty.x < 0) empty = MapPoint(x, y);
    }
  }
  if (hand == UNIT_HAMMER || hand == UNIT_STAFF) {
    if (unit.x < 0) return;
    sequence.tap(unit);
    if (hand == UNIT_HAMMER) {
      sequence.tap(unit);
      return;
    }
  }
  if (empty.x < 0) return;
  sequence.tap(empty);
  sequence.tap(empty);
}

void BM_GameLayerChainFrame(benchmark::State& bench) {
  engine::HeadlessRunner runner;
  GameInfo::shareGameInfo()->setLanguage(0);
  loadInterfaceSheets();
  GameState::sharedGameState()->getPlayerState()->setStrength(100000);
  engine::Scene* scene = createDesignScene();
  GameScene* game = GameScene::createWithStage(GameScene::kTutorialDone);
  scene->addChild(game);
  engine::Director::sharedDirector()->runWithScene(scene);
  GameLayer* board = nullptr;
  std::pair<MapPoint, int> chain{MapPoint(-1, -1), 0};
  // Seeded games played on until the hand would set off a chain of three
  // steps or more with enemies on the board.
  for (long seed = 1; seed <= 40 && chain.second < kWantedSteps; ++seed) {
    MoveSequence::setLevelSeed(seed);
    startLevel(game, kLevels[seed % 4]);
    for (int tag : {tags::kLevelMap, tags::kLevelTaskScreen, tags::kPlayAgainDialog}) game->removeChildByTag(tag);
    board = static_cast<GameLayer*>(game->getChildByTag(tags::kBoard));
    for (int move = 0; move < 300; ++move) {
      for (int frame = 0; frame < 240 && !board->acceptsTouches(); ++frame) runner.frame(kFrame);
      const std::pair<MapPoint, int> found = longestChain();
      if (countEnemies() >= 1 && found.second >= kWantedSteps) {
        chain = found;
        break;
      }
      playQuietMove(board->moveSequence());
      if (board->moveSequence().endResult() != 0) break;
    }
  }
  MoveSequence& sequence = board->moveSequence();
  if (chain.first.x < 0) {
    bench.SkipWithError("no chain found");
    return;
  }
  sequence.tap(chain.first);
  sequence.tap(chain.first);
  // Mid-move: the slides are on their way, walks and flights under way, the
  // first pop-ups rising. A frame of no time keeps it so.
  runner.advance(0.45f, kFrame);
  const bool busy = !board->acceptsTouches();
  for (auto _ : bench) runner.frame(0.0f);
  bench.counters["steps"] = chain.second;
  bench.counters["enemies"] = countEnemies();
  bench.counters["busy"] = busy ? 1 : 0;
  bench.counters["draws"] = static_cast<double>(runner.backend().lastFrame().size());
  MoveSequence::setLevelSeed(std::nullopt);
}
BENCHMARK(BM_GameLayerChainFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
