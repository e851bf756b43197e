// A frame of the game scene while a move plays out on the board: a chain of
// merges sliding with its pop-ups rising, Generals walking and Taoists
// flying, over the HUD and the scene's weather; headless and through SDL's
// offscreen driver.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/GameInfo.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"
#include "engine/backend/headless/HeadlessRunner.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/base/Log.h"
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

void quiet(const char* /*line*/) {}

/// Where a chain was found: the seeded level, the taps that lead there and
/// the cell that sets the chain off.
struct ChainPlan {
  long seed = 0;
  int level = 0;
  std::vector<MapPoint> taps;
  MapPoint chain{-1, -1};
  int steps = 0;
};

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

/// The taps of a move that merges nothing, so the board fills up: the hand
/// on an empty cell, a tool on the first unit it can take.
std::vector<MapPoint> quietMove() {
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
      const bool merges = judged != nullptr && !judged->levelUpUnits.empty() &&
                          !judged->levelUpUnits.front().mergedGroups.empty();
      state->resetGameTempMap();
      if (judged != nullptr && !merges && empty.x < 0) empty = MapPoint(x, y);
    }
  }
  if (hand == UNIT_HAMMER) return unit.x < 0 ? std::vector<MapPoint>{} : std::vector<MapPoint>{unit, unit};
  if (hand == UNIT_STAFF) {
    if (unit.x < 0 || empty.x < 0) return {};
    return {unit, empty, empty};
  }
  if (empty.x < 0) return {};
  return {empty, empty};
}

/// A game scene with the board and the HUD, the map and task screen gone.
GameScene* gameSceneOn(engine::Director* director) {
  GameInfo::shareGameInfo()->setLanguage(0);
  loadInterfaceSheets();
  GameState::sharedGameState()->getPlayerState()->setStrength(100000);
  engine::Scene* scene = createDesignScene();
  GameScene* game = GameScene::createWithStage(GameScene::kTutorialDone);
  scene->addChild(game);
  director->runWithScene(scene);
  return game;
}

GameLayer* startSeeded(GameScene* game, long seed, int level) {
  MoveSequence::setLevelSeed(seed);
  startLevel(game, level);
  for (int tag : {tags::kLevelMap, tags::kLevelTaskScreen, tags::kPlayAgainDialog}) game->removeChildByTag(tag);
  return static_cast<GameLayer*>(game->getChildByTag(tags::kBoard));
}

/// Seeded games played by the sequence alone (no frames) until the hand
/// would set off a chain of three steps or more with enemies on the board.
ChainPlan findChain() {
  engine::HeadlessRunner runner;
  GameScene* game = gameSceneOn(engine::Director::sharedDirector());
  for (long seed = 1; seed <= 40; ++seed) {
    ChainPlan plan;
    plan.seed = seed;
    plan.level = kLevels[seed % 4];
    MoveSequence& sequence = startSeeded(game, plan.seed, plan.level)->moveSequence();
    for (int move = 0; move < 300 && sequence.endResult() == 0; ++move) {
      const std::pair<MapPoint, int> found = longestChain();
      if (countEnemies() >= 1 && found.second >= kWantedSteps) {
        plan.chain = found.first;
        plan.steps = found.second;
        MoveSequence::setLevelSeed(std::nullopt);
        return plan;
      }
      const std::vector<MapPoint> taps = quietMove();
      if (taps.empty()) break;
      for (const MapPoint& tap : taps) {
        sequence.tap(tap);
        plan.taps.push_back(tap);
      }
    }
  }
  MoveSequence::setLevelSeed(std::nullopt);
  return {};
}

const ChainPlan& chainPlan() {
  static const ChainPlan plan = findChain();
  return plan;
}

/// Replays the plan on a new game scene, sets the chain off and runs frames
/// (`frame`) until it is half-way: the slides on their way, walks and
/// flights under way, the first pop-ups rising. True when the board is busy.
bool playToMidChain(GameScene* game, const ChainPlan& plan, const std::function<void(float)>& frame) {
  GameLayer* board = startSeeded(game, plan.seed, plan.level);
  for (const MapPoint& tap : plan.taps) board->moveSequence().tap(tap);
  for (int settle = 0; settle < 300 && !board->acceptsTouches(); ++settle) frame(kFrame);
  board->moveSequence().tap(plan.chain);
  board->moveSequence().tap(plan.chain);
  for (float time = 0.0f; time < 0.45f; time += kFrame) frame(kFrame);
  MoveSequence::setLevelSeed(std::nullopt);
  return !board->acceptsTouches();
}

void BM_GameLayerChainFrame(benchmark::State& bench) {
  engine::setLogSink(quiet);
  const ChainPlan& plan = chainPlan();
  if (plan.steps == 0) {
    bench.SkipWithError("no chain found");
    return;
  }
  engine::HeadlessRunner runner;
  GameScene* game = gameSceneOn(engine::Director::sharedDirector());
  const bool busy = playToMidChain(game, plan, [&runner](float delta) { runner.frame(delta); });
  // A frame of no time keeps the board mid-move.
  for (auto _ : bench) runner.frame(0.0f);
  bench.counters["steps"] = plan.steps;
  bench.counters["enemies"] = countEnemies();
  bench.counters["busy"] = busy ? 1 : 0;
  bench.counters["draws"] = static_cast<double>(runner.backend().lastFrame().size());
  engine::setLogSink(nullptr);
}
BENCHMARK(BM_GameLayerChainFrame)->Unit(benchmark::kMicrosecond);

void BM_GameLayerChainFrameSdlOffscreen(benchmark::State& bench) {
  engine::setLogSink(quiet);
  const ChainPlan& plan = chainPlan();
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  engine::SdlWindowOptions options;
  options.hidden = true;
  std::string error;
  std::unique_ptr<engine::SdlBackend> backend = engine::SdlBackend::create(options, error);
  if (!backend || plan.steps == 0) {
    bench.SkipWithError(backend ? "no chain found" : error.c_str());
    engine::setLogSink(nullptr);
    return;
  }
  engine::Director* director = engine::Director::sharedDirector();
  director->setBackend(backend.get());
  director->setFrameSize(engine::Size(800, 480));
  GameScene* game = gameSceneOn(director);
  director->mainLoop(0.0f);
  const bool busy = playToMidChain(game, plan, [director](float delta) { director->mainLoop(delta); });
  for (auto _ : bench) director->mainLoop(0.0f);
  bench.counters["busy"] = busy ? 1 : 0;
  bench.SetLabel("renderer " + backend->name() + ", video " + backend->videoDriver());
  director->purgeScenes();
  engine::SpriteFrameCache::sharedSpriteFrameCache()->removeSpriteFrames();
  engine::TextureCache::sharedTextureCache()->removeAllTextures();
  director->mainLoop(0.0f);
  director->setBackend(nullptr);
  engine::Texture2D::detachFromBackend(*backend);
  engine::setLogSink(nullptr);
}
BENCHMARK(BM_GameLayerChainFrameSdlOffscreen)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
