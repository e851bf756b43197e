// Opening the level map and the store, and a frame of the store while its
// list scrolls, on the headless backend.
#include <benchmark/benchmark.h>

#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/backend/headless/HeadlessRunner.h"
#include "engine/base/MainThreadReleaseQueue.h"
#include "menus/LoadingLayer.h"
#include "menus/MapLayer.h"
#include "menus/StoreLayer.h"
#include "menus/StoreSliderLayer.h"
#include "net/ServerSettings.h"
#include "shell/GameScene.h"
#include "shell/LogoLayer.h"
#include "toolkit/DesignSpace.h"
#include "toolkit/NodeTags.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

/// A running scene with one game scene layer, every sheet loaded, and the
/// store's server calls pointed at a loopback port where nothing listens.
engine::Node* gameLayer(engine::HeadlessRunner& runner) {
  loadInterfaceSheets();
  loadGameSheets();
  kob::ServerSettings::setHost("127.0.0.1");
  kob::ServerSettings::setPort(1);
  engine::Scene* scene = createDesignScene();
  engine::Layer* game = engine::Layer::create();
  scene->addChild(game);
  engine::Director::sharedDirector()->runWithScene(scene);
  runner.frames(2, kFrame);
  return game;
}

void BM_MapOpenFrame(benchmark::State& state) {
  engine::HeadlessRunner runner;
  engine::Node* game = gameLayer(runner);
  for (auto _ : state) {
    game->addChild(MapLayer::createWithStage(GameScene::kTutorialDone), zorders::kLevelMap, tags::kLevelMap);
    runner.frame(kFrame);
    state.PauseTiming();
    game->removeChildByTag(tags::kLevelMap);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_MapOpenFrame)->Unit(benchmark::kMicrosecond);

void BM_StoreOpenFrame(benchmark::State& state) {
  engine::HeadlessRunner runner;
  engine::Node* game = gameLayer(runner);
  for (auto _ : state) {
    game->addChild(StoreLayer::create(), zorders::kStore, tags::kStore);
    runner.frame(kFrame);
    state.PauseTiming();
    game->removeChildByTag(tags::kStore);
    engine::drainMainThreadReleases();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StoreOpenFrame)->Unit(benchmark::kMicrosecond);

void BM_StoreScrollFrame(benchmark::State& state) {
  engine::HeadlessRunner runner;
  engine::Node* game = gameLayer(runner);
  auto* store = StoreLayer::create();
  game->addChild(store, zorders::kStore, tags::kStore);
  runner.frames(2, kFrame);
  StoreSliderLayer* list = store->list();
  float y = 0.0f;
  for (auto _ : state) {
    y = y >= StoreSliderLayer::kUpperLimit ? 0.0f : y + 7.0f;
    list->setPositionY(y);
    runner.frame(kFrame);
  }
  state.counters["draws"] = static_cast<double>(runner.backend().lastFrame().size());
}
BENCHMARK(BM_StoreScrollFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
