// One frame of the engine: the scheduler with its actions, then the visit
// and draw of the scene, headless and through SDL's offscreen driver.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/ActionMove.h"
#include "engine/ActionRotate.h"
#include "engine/ActionScale.h"
#include "engine/Director.h"
#include "engine/Repeat.h"
#include "engine/Scene.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "engine/SpriteBatchNode.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"
#include "engine/backend/headless/HeadlessRunner.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/base/FrameHook.h"
#include "engine/base/Log.h"

namespace {

using namespace engine;

constexpr int kNodes = 2000;
constexpr int kActions = 1000;
// Also the most the 4 x 4 grid of the picture holds.
constexpr int kFrames = 16;  ///< frames in the sheet, 64 x 64 each in a 256 x 256 picture

// Swallows log lines, so that writing them is not part of the measured time.
void quiet(const char*) {}

/// A sheet of 16 frames over one picture, as the game's sheets are.
void addSheet() {
  std::vector<std::uint8_t> pixels(256 * 256 * 4);
  // The cast keeps the low eight bits, so the values wrap: i = 37 gives 259, stored as 3.
  for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint8_t>(i * 7);
  Texture2D* texture = Texture2D::createWithPixels("bench-sheet", 256, 256, pixels.data());
  // Frames run left to right, four to a row: frame 6 starts at (128, 64).
  for (int i = 0; i < kFrames; ++i) {
    SpriteFrameCache::sharedSpriteFrameCache()->addSpriteFrame(
        SpriteFrame::createWithTexture(texture, Rect(64.0f * (i % 4), 64.0f * (i / 4), 64, 64)),
        "bench_" + std::to_string(i) + ".png");
  }
}

/// 2,000 sprites of one sheet in a batch, 1,000 of them moving, turning or pulsing.
Scene* busyScene() {
  // Must come first, as the sprites below find their frames by name in the shared cache.
  addSheet();
  Scene* scene = Scene::create();
  SpriteFrame* first = SpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName("bench_0.png");
  SpriteBatchNode* batch = SpriteBatchNode::createWithTexture(first->getTexture(), kNodes);
  scene->addChild(batch);
  for (int i = 0; i < kNodes; ++i) {
    Sprite* sprite = Sprite::createWithSpriteFrameName("bench_" + std::to_string(i % kFrames) + ".png");
    // Spreads the sprites over 800 x 480 without random numbers, so each run has the same layout:
    // sprite 22 lands at (14, 206).
    sprite->setPosition(Point(static_cast<float>((i * 37) % 800), static_cast<float>((i * 53) % 480)));
    sprite->setScale(0.5f);
    // Z orders 0 to 6 in turn, so the order of adding is not the order of drawing.
    batch->addChild(sprite, i % 7);
    // Only even indices get an action. With 2,000 nodes that is exactly 1,000, as i / 2 ends at
    // 999; the second test starts to matter when `kNodes` grows.
    if (i % 2 != 0 || i / 2 >= kActions) continue;
    // The even indices 0, 2, 4 leave 0, 2, 1, so the three kinds alternate and share the sprites
    // almost evenly: 334 move, 333 pulse and 333 turn.
    switch (i % 3) {
      case 0:
        // There and back in two seconds, so that the sprites do not drift away however long the
        // benchmark runs.
        sprite->runAction(RepeatForever::create(
            Sequence::create({MoveBy::create(1, Point(30, 0)), MoveBy::create(1, Point(-30, 0))})));
        break;
      case 1:
        sprite->runAction(RepeatForever::create(RotateBy::create(2, 360)));
        break;
      default:
        // Ends at 0.5, the scale set above, so each round starts from the same size.
        sprite->runAction(RepeatForever::create(Sequence::create({ScaleTo::create(0.5f, 0.7f), ScaleTo::create(0.5f, 0.5f)})));
        break;
    }
  }
  return scene;
}

void BM_FrameHeadless(benchmark::State& state) {
  // Stays set until the inner block has destroyed the runner, which keeps its teardown quiet too.
  setLogSink(quiet);
  {
    HeadlessRunner runner;
    Director::sharedDirector()->runWithScene(busyScene());
    // One frame outside the loop, so that work done only for the first frame is not timed.
    runner.frame();
    for (auto _ : state) runner.frame(1.0f / 60.0f);
    state.counters["draws"] = static_cast<double>(runner.backend().lastFrame().size());
  }
  setLogSink(nullptr);
}
BENCHMARK(BM_FrameHeadless)->Unit(benchmark::kMicrosecond);

/// 2,000 still sprites of one sheet in a batch: a screen waiting for a touch.
Scene* stillScene() {
  addSheet();
  Scene* scene = Scene::create();
  SpriteFrame* first = SpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName("bench_0.png");
  SpriteBatchNode* batch = SpriteBatchNode::createWithTexture(first->getTexture(), kNodes);
  // Tag 1 is how `stillSceneFrames` finds the batch again.
  scene->addChild(batch, 0, 1);
  for (int i = 0; i < kNodes; ++i) {
    Sprite* sprite = Sprite::createWithSpriteFrameName("bench_" + std::to_string(i % kFrames) + ".png");
    sprite->setPosition(Point(static_cast<float>((i * 37) % 800), static_cast<float>((i * 53) % 480)));
    sprite->setScale(0.5f);
    batch->addChild(sprite, i % 7);
  }
  return scene;
}

/// Frames of the still scene; with `change`, one sprite moves in each, so
/// every frame is drawn. BM_UnchangedFrame's peer is BM_ChangedFrame.
void stillSceneFrames(benchmark::State& state, bool change) {
  setLogSink(quiet);
  {
    HeadlessRunner runner;
    Scene* scene = stillScene();
    Director::sharedDirector()->runWithScene(scene);
    runner.frame();
    Node* moving = scene->getChildByTag(1)->getChildren().front();
    // Read after the warm-up frame, which therefore does not count as drawn.
    const unsigned int drawnBefore = Director::sharedDirector()->getDrawnFrames();
    float x = 0.0f;
    for (auto _ : state) {
      // `x` goes 1, 0, 1, 0, so it differs from one iteration to the next while the sprite stays
      // where it was to within a unit.
      if (change) moving->setPositionX(x = x == 0.0f ? 1.0f : 0.0f);
      runner.frame(1.0f / 60.0f);
    }
    // Drawn frames per iteration: 1 when each timed frame was drawn, 0 when none was.
    state.counters["drawn"] = benchmark::Counter(
        static_cast<double>(Director::sharedDirector()->getDrawnFrames() - drawnBefore) /
        static_cast<double>(state.iterations()));
  }
  setLogSink(nullptr);
}

void BM_UnchangedFrame(benchmark::State& state) { stillSceneFrames(state, false); }
BENCHMARK(BM_UnchangedFrame)->Unit(benchmark::kMicrosecond);

void BM_ChangedFrame(benchmark::State& state) { stillSceneFrames(state, true); }
BENCHMARK(BM_ChangedFrame)->Unit(benchmark::kMicrosecond);

void BM_FrameSdlOffscreen(benchmark::State& state) {
  // The last argument 0 keeps a value already in the environment, so another driver can be chosen
  // from outside. Both must be set before the backend is created, as SDL picks its drivers when it
  // starts.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  SdlWindowOptions options;
  options.hidden = true;
  std::string error;
  std::unique_ptr<SdlBackend> backend = SdlBackend::create(options, error);
  if (!backend) {
    // Nothing shared has been changed yet apart from the environment, so this return has nothing
    // to undo.
    state.SkipWithError(error.c_str());
    return;
  }
  setLogSink(quiet);
  Director* director = Director::sharedDirector();
  director->setBackend(backend.get());
  director->setFrameSize(Size(800, 480));
  director->runWithScene(busyScene());
  director->mainLoop(0.0f);
  for (auto _ : state) director->mainLoop(1.0f / 60.0f);
  state.SetLabel("renderer " + backend->name() + ", video " + backend->videoDriver());
  // The backend is destroyed when this function returns, while the director and the caches live
  // on. Scenes, frames and textures are therefore dropped first, with the backend still in place,
  // and only then do the director and the textures let go of it.
  director->purgeScenes();
  SpriteFrameCache::sharedSpriteFrameCache()->removeSpriteFrames();
  TextureCache::sharedTextureCache()->removeAllTextures();
  runFrame(0.0f);
  director->setBackend(nullptr);
  Texture2D::detachFromBackend(*backend);
  setLogSink(nullptr);
}
BENCHMARK(BM_FrameSdlOffscreen)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
