// Opening the level map and the store, a frame of the store while its list
// scrolls, and a frame of the title screen while its sign-in call waits on a
// server that has not answered, on the headless backend.
#include <benchmark/benchmark.h>

#include <memory>

#include "FaultServers.h"
#include "LoopbackServer.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/backend/headless/HeadlessRunner.h"
#include "engine/base/MainThreadReleaseQueue.h"
#include "menus/BeginLayer.h"
#include "menus/LoadingLayer.h"
#include "menus/MapLayer.h"
#include "menus/StoreLayer.h"
#include "menus/StoreSliderLayer.h"
#include "net/ServerCall.h"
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

// The main thread hands the call its parameters and goes on drawing; the
// call's thread alone waits on the server.
void BM_FrameDuringCall(benchmark::State& state) {
  engine::HeadlessRunner runner;
  loadInterfaceSheets();
  loadGameSheets();
  auto server = std::make_unique<nettest::LoopbackServer>(nettest::faults::neverAnswers(), true);
  kob::ServerSettings::setHost("127.0.0.1");
  kob::ServerSettings::setPort(server->port());
  engine::Scene* scene = createDesignScene();
  BeginLayer* title = BeginLayer::create();
  scene->addChild(title, zorders::kMainScreen, tags::kTitleScreen);
  engine::Director::sharedDirector()->runWithScene(scene);
  runner.frames(2, kFrame);
  title->onBeginClick(nullptr);
  for (auto _ : state) runner.frame(kFrame);
  if (scene->getChildByTag(tags::kWaitingOnTitle) == nullptr) state.SkipWithError("the call ended during the run");
  engine::Director::sharedDirector()->purgeScenes();
  // The server's going ends the call, whose thread is let finish.
  server.reset();
  if (!waitForServerCalls(15.0)) state.SkipWithError("the sign-in call did not end");
  engine::drainMainThreadReleases();
  kob::ServerSettings::setPort(1);
}
BENCHMARK(BM_FrameDuringCall)->Unit(benchmark::kMicrosecond)->MinTime(0.5)->Repetitions(5);
