// One frame of the two long-lived scenes on the headless backend: update
// (actions and scheduled functions) and drawing into the backend's record.
#include <benchmark/benchmark.h>

#include "ProfileValues.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/backend/headless/HeadlessRunner.h"
#include "game/GameSceneAnimationLayer.h"
#include "toolkit/DesignSpace.h"
#include "shell/GameScene.h"
#include "game/GameSceneSetup.h"
#include "shell/LogoLayer.h"
#include "shell/MainScene.h"
#include "toolkit/NodeTags.h"
#include "menus/MapLayer.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
/// Weather shows for 60 s of every 90: rebuild the level before it fades.
constexpr int kFramesWithWeather = 50 * 60;

/// A game scene of `scene` with a level in play: board, HUD, scene animation
/// and, from the next frame on, the scene's weather.
engine::Scene* playingGameScene() {
  engine::Scene* scene = createDesignScene();
  GameScene* game = GameScene::createWithStage(GameScene::kTutorialDone);
  scene->addChild(game);
  game->removeChildByTag(tags::kLevelMap);
  startLevel(game, MapLayer::levelToPlay());
  return scene;
}

void BM_MainSceneFrame(benchmark::State& state) {
  engine::HeadlessRunner runner;
  loadInterfaceSheets();
  engine::Director::sharedDirector()->runWithScene(MainScene::scene());
  runner.frames(10, kFrame);
  for (auto _ : state) runner.frame(kFrame);
  state.counters["draws"] = static_cast<double>(runner.backend().lastFrame().size());
}
BENCHMARK(BM_MainSceneFrame)->Unit(benchmark::kMicrosecond);

// Scene 2 snows, 3 rains (the most particles: up to 109), 4 has sakura
// petals, each one animated.
void BM_GameSceneFrame(benchmark::State& state) {
  engine::HeadlessRunner runner;
  ChosenLooks looks(static_cast<int>(state.range(0)), 1);
  loadInterfaceSheets();
  int frames = 0;
  auto restart = [&] {
    engine::Director::sharedDirector()->replaceScene(playingGameScene());
    runner.frames(10, kFrame);
    frames = 0;
  };
  restart();
  for (auto _ : state) {
    runner.frame(kFrame);
    if (++frames == kFramesWithWeather) {
      state.PauseTiming();
      restart();
      state.ResumeTiming();
    }
  }
  state.counters["draws"] = static_cast<double>(runner.backend().lastFrame().size());
}
BENCHMARK(BM_GameSceneFrame)->Arg(2)->Arg(3)->Arg(4)->Unit(benchmark::kMicrosecond);

}  // namespace
