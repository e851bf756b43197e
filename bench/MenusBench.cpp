// Opening the level map and the store, a frame of the store while its list
// scrolls, the rank list building a page and scrolling, and a frame of the
// title screen while its sign-in call waits on a server that has not
// answered, and the time from its start button to the loading screen against
// the reference server, on the headless backend.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "FaultServers.h"
#include "LoopbackServer.h"
#include "ReferenceServer.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/backend/headless/HeadlessRunner.h"
#include "engine/base/MainThreadReleaseQueue.h"
#include "menus/BeginLayer.h"
#include "menus/LoadingLayer.h"
#include "menus/MapLayer.h"
#include "menus/RanklistLayer.h"
#include "menus/RanklistSliderLayer.h"
#include "menus/StoreLayer.h"
#include "menus/StoreSliderLayer.h"
#include "net/ServerCall.h"
#include "net/ServerSettings.h"
#include "persist/PlayerState.h"
#include "rules/GameState.h"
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

/// A new running scene holding the title screen, two frames in.
BeginLayer* showTitle(engine::HeadlessRunner& runner) {
  engine::Scene* scene = createDesignScene();
  BeginLayer* title = BeginLayer::create();
  scene->addChild(title, zorders::kMainScreen, tags::kTitleScreen);
  engine::Director* director = engine::Director::sharedDirector();
  if (director->getRunningScene() == nullptr) {
    director->runWithScene(scene);
  } else {
    director->replaceScene(scene);
  }
  runner.frames(2, kFrame);
  return title;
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

namespace {

/// `pages` full pages of rows, as the server's replies leave them.
void fillRank(int pages) {
  GameState* state = GameState::sharedGameState();
  state->resetRank();
  for (int i = 0; i < RanklistSliderLayer::kRowsPerPage * pages; ++i) {
    state->setRankState(1 + i % 6, "player" + std::to_string(i), std::to_string(100000 - i));
  }
}

/// The frame in which a list turns a reply of 25 rows into its rows.
void BM_RankListPageFrame(benchmark::State& state) {
  engine::HeadlessRunner runner;
  engine::Node* game = gameLayer(runner);
  auto* ranks = RanklistLayer::create();
  game->addChild(ranks, zorders::kMainOverlay, tags::kRankList);
  runner.frames(2, kFrame);
  fillRank(1);
  for (auto _ : state) {
    state.PauseTiming();
    RanklistSliderLayer* list = RanklistSliderLayer::create(RanklistLayer::kWeekTab);
    ranks->addChild(list, 1, RanklistLayer::kWeekTab);
    state.ResumeTiming();
    list->initItem();
    runner.frame(kFrame);
    state.PauseTiming();
    ranks->removeChildByTag(RanklistLayer::kWeekTab);
    engine::drainMainThreadReleases();
    state.ResumeTiming();
  }
  GameState::sharedGameState()->resetRank();
}
BENCHMARK(BM_RankListPageFrame)->Unit(benchmark::kMicrosecond);

/// A frame of a 100-row list moving under the finger.
void BM_RankListScrollFrame(benchmark::State& state) {
  engine::HeadlessRunner runner;
  engine::Node* game = gameLayer(runner);
  auto* ranks = RanklistLayer::create();
  game->addChild(ranks, zorders::kMainOverlay, tags::kRankList);
  runner.frames(2, kFrame);
  fillRank(4);
  RanklistSliderLayer* list = RanklistSliderLayer::create(RanklistLayer::kWeekTab);
  ranks->addChild(list, 1, RanklistLayer::kWeekTab);
  for (int page = 0; page < 4; ++page) list->initItem();
  runner.frames(2, kFrame);
  float y = 0.0f;
  for (auto _ : state) {
    y = y >= list->getMaxLimit() ? 0.0f : y + 7.0f;
    list->setPositionY(y);
    runner.frame(kFrame);
  }
  state.counters["rows"] = list->shownRows();
  GameState::sharedGameState()->resetRank();
}
BENCHMARK(BM_RankListScrollFrame)->Unit(benchmark::kMicrosecond);

// The main thread hands the call its parameters and goes on drawing; the
// call's thread alone waits on the server.
void BM_FrameDuringCall(benchmark::State& state) {
  engine::HeadlessRunner runner;
  loadInterfaceSheets();
  loadGameSheets();
  auto server = std::make_unique<nettest::LoopbackServer>(nettest::faults::neverAnswers(), true);
  kob::ServerSettings::setHost("127.0.0.1");
  kob::ServerSettings::setPort(server->port());
  BeginLayer* title = showTitle(runner);
  engine::Node* scene = title->getParent();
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

// What the start button costs the main thread: the hand-over of the call's
// parameters to its new thread, and nothing of the network (no server here,
// so each call ends at once and no threads pile up).
void BM_StartClickHandOver(benchmark::State& state) {
  engine::HeadlessRunner runner;
  loadInterfaceSheets();
  loadGameSheets();
  kob::ServerSettings::setHost("");
  for (auto _ : state) {
    state.PauseTiming();
    BeginLayer* title = showTitle(runner);
    state.ResumeTiming();
    title->onBeginClick(nullptr);
    state.PauseTiming();
    waitForServerCalls(5.0);
    runner.frames(2, kFrame);
    state.ResumeTiming();
  }
  engine::Director::sharedDirector()->purgeScenes();
  engine::drainMainThreadReleases();
  kob::ServerSettings::restoreDefaults();
  kob::ServerSettings::setPort(1);
}
BENCHMARK(BM_StartClickHandOver)->Unit(benchmark::kMicrosecond)->Iterations(200)->Repetitions(3);

// A first start's whole sign-in (game init, login, user info) as a player
// waits for it, frames included, against the reference server with its
// full password hashing, as the desktop runner starts it.
void BM_StartToLoadingScreen(benchmark::State& state) {
  engine::HeadlessRunner runner;
  loadInterfaceSheets();
  loadGameSheets();
  nettest::ReferenceServer server(kob::ServerSettings::gameKey(), {"--hash-iterations", "200000"});
  if (!server.running()) {
    state.SkipWithError(("the reference server did not start: " + server.errorOutput()).c_str());
    return;
  }
  kob::ServerSettings::setHost("127.0.0.1");
  kob::ServerSettings::setPort(server.port());
  for (auto _ : state) {
    state.PauseTiming();
    BeginLayer* title = showTitle(runner);
    engine::Node* scene = title->getParent();
    state.ResumeTiming();
    title->onBeginClick(nullptr);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (scene->getChildByTag(tags::kLoadingScreen) == nullptr && std::chrono::steady_clock::now() < until) {
      runner.frame(kFrame);
      std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    if (scene->getChildByTag(tags::kLoadingScreen) == nullptr) state.SkipWithError("no loading screen");
    if (GameState::sharedGameState()->getPlayerState()->getPlayerId().empty()) {
      state.SkipWithError("the sign-in failed");
    }
  }
  engine::Director::sharedDirector()->purgeScenes();
  waitForServerCalls(15.0);
  engine::drainMainThreadReleases();
  kob::ServerSettings::setPort(1);
}
BENCHMARK(BM_StartToLoadingScreen)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

}  // namespace
