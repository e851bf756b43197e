// The weather of the game scene, headless: starting the heaviest rain (109
// drops, all made at once) and one frame while it falls.
#include <benchmark/benchmark.h>

#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"
#include "engine/backend/headless/HeadlessRunner.h"
#include "engine/base/Random.h"
#include "game/GameSceneAnimationLayer.h"

namespace {

/// A game scene with its HUD and the frog's scene (rain) under it.
struct RainyScene {
  engine::HeadlessRunner runner;
  engine::Layer* gameScene = nullptr;
  GameSceneAnimationLayer* animation = nullptr;

  RainyScene() {
    // The sheets of the drops and the frog, when the build has made them.
    for (const char* sheet : {"effect01.plist", "qingwa.plist"}) {
      engine::SpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(sheet);
    }
    engine::setRandomSource([] { return 9L; });  // n = 9: 109 drops
    engine::Scene* root = engine::Scene::create();
    gameScene = engine::Layer::create();
    root->addChild(gameScene);
    engine::Layer* hud = engine::Layer::create();
    gameScene->addChild(hud, 1);
    animation = GameSceneAnimationLayer::createWithScene(3);
    hud->addChild(animation, -1);
    engine::Director::sharedDirector()->runWithScene(root);
    runner.frames(3);
  }
  ~RainyScene() { engine::setRandomSource({}); }
};

void BM_RainStarts(benchmark::State& bench) {
  RainyScene scene;
  for (auto _ : bench) {
    scene.animation->sceneRain(0.0f);
    bench.PauseTiming();
    scene.gameScene->removeChildByTag(GameSceneAnimationLayer::kRainTag);
    scene.runner.frame(0.0f);
    bench.ResumeTiming();
  }
}
BENCHMARK(BM_RainStarts)->Unit(benchmark::kMicrosecond);

void BM_RainFrame(benchmark::State& bench) {
  RainyScene scene;
  for (auto _ : bench) {
    scene.runner.frame(1.0f / 60.0f);
    // The rain stops after a minute; keep it falling.
    if (!scene.gameScene->getChildByTag(GameSceneAnimationLayer::kRainTag)) {
      bench.PauseTiming();
      scene.animation->sceneRain(0.0f);
      bench.ResumeTiming();
    }
  }
}
BENCHMARK(BM_RainFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
