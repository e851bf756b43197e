// The animals of each scene. Every forever loop of one sprite is timed so
// that its parts stay in step with each other, cycle after cycle.
#include <vector>

#include "engine/ActionInstant.h"
#include "engine/ActionJump.h"
#include "engine/ActionMove.h"
#include "engine/ActionScale.h"
#include "engine/DelayTime.h"
#include "engine/Repeat.h"
#include "engine/Sequence.h"
#include "engine/Spawn.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/base/Random.h"
#include "game/DesignPoint.h"
#include "game/FrameList.h"
#include "game/GameSceneAnimationLayer.h"

using engine::DelayTime;
using engine::FiniteTimeAction;
using engine::Point;

namespace {

constexpr int kAnimalZOrder = 3;

/// Whole seconds from `least` to `least + range - 1`, drawn once.
float drawSeconds(long range, long least) { return static_cast<float>(engine::nextCosmeticRandom() % range + least); }

/// A sprite showing a cached frame; an empty one when the frame is missing
/// (the cache has said so), so that the scene keeps its timing.
engine::Sprite* frameSprite(const char* frameName) {
  engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frameName);
  return sprite ? sprite : engine::Sprite::create();
}

FiniteTimeAction* playFrames(const FrameList* frames, float secondsPerFrame) {
  return frames ? frames->animate(secondsPerFrame) : nullptr;
}

/// Runs the steps one after another, forever. A step that could not be made
/// (frames missing from the sheets) is left out.
void runForever(engine::Node* node, std::initializer_list<FiniteTimeAction*> steps) {
  std::vector<FiniteTimeAction*> present;
  for (FiniteTimeAction* step : steps) {
    if (step) present.push_back(step);
  }
  if (present.empty()) return;
  node->runAction(engine::RepeatForever::create(engine::Sequence::create(present)));
}

FiniteTimeAction* jumpAndScale(const Point& delta, float height, float scale) {
  return engine::Spawn::create({engine::JumpBy::create(1.0f, delta, height, 1), engine::ScaleTo::create(1.0f, scale)});
}

}  // namespace

void GameSceneAnimationLayer::addAnimal(engine::Node* sprite, float x, float y) {
  sprite->setPosition(designPoint(x, y));
  addChild(sprite, kAnimalZOrder);
}

void GameSceneAnimationLayer::sceneAnimation1() {
  static const Point kHoles[] = {{580, 270}, {650, 210}, {550, 150}, {780, 100}, {750, 300}};
  FrameList* frames = sceneFrames();
  for (const Point& hole : kHoles) {
    engine::Sprite* mole = frameSprite("dishu01.png");
    addAnimal(mole, hole.x, hole.y);
    // Each mole keeps its own pause, so that they never pop up together.
    const float pause = drawSeconds(10, 3);
    FiniteTimeAction* up = playFrames(frames, 0.2f);
    runForever(mole, {DelayTime::create(pause), up, up ? up->reverse() : nullptr});
  }
}

void GameSceneAnimationLayer::sceneAnimation2() {
  scheduleOnce(engine::memberCallback<&GameSceneAnimationLayer::sceneSnow>(), 0.0f);
}

void GameSceneAnimationLayer::sceneAnimation3() {
  FrameList* frames = sceneFrames();
  engine::Sprite* frog = frameSprite("qingwa_01.png");
  frog->setScale(0.5f);
  addAnimal(frog, 610, 230);
  const float pause = drawSeconds(10, 20);
  // Three hops that bring the frog back where it started, growing as it
  // comes nearer.
  runForever(frog, {DelayTime::create(pause), jumpAndScale(Point(120, -15), 50, 0.8f), DelayTime::create(1.0f),
                    DelayTime::create(pause), jumpAndScale(Point(-155, -35), 30, 1.0f), DelayTime::create(1.0f),
                    DelayTime::create(pause), jumpAndScale(Point(35, 50), 100, 0.5f), DelayTime::create(1.0f)});
  runForever(frog, {DelayTime::create(pause), playFrames(frames, 1.0f)});
  scheduleOnce(engine::memberCallback<&GameSceneAnimationLayer::sceneRain>(), 0.0f);
}

void GameSceneAnimationLayer::sceneAnimation4() {
  FrameList* frames = sceneFrames();
  const float pause = drawSeconds(5, 5);
  // The rabbit hops out to the left and back while its frames play.
  engine::Sprite* rabbit = engine::Sprite::create();
  rabbit->setAnchorPoint(Point(1, 0));
  addAnimal(rabbit, 875, 50);
  runForever(rabbit, {DelayTime::create(pause), playFrames(frames, 1.5f)});
  runForever(rabbit, {DelayTime::create(pause + 1.5f), engine::MoveBy::create(1.0f, Point(-75, 0)),
                      DelayTime::create(2.5f), engine::MoveBy::create(1.0f, Point(75, 0))});
  // Shown for as long as the other rabbit's frames play.
  engine::Sprite* sitting = frameSprite("tuzi_01.png");
  sitting->setAnchorPoint(Point(1, 0));
  addAnimal(sitting, 800, 50);
  runForever(sitting, {engine::Hide::create(), DelayTime::create(pause), engine::Show::create(),
                       DelayTime::create(6.0f), engine::Hide::create()});
  scheduleOnce(engine::memberCallback<&GameSceneAnimationLayer::sceneSakura>(), 0.0f);
}

void GameSceneAnimationLayer::sceneAnimation5() {
  FrameList* frames = sceneFrames();
  engine::Sprite* owl = frameSprite("maotouying_01.png");
  addAnimal(owl, 700, 200);
  runForever(owl, {DelayTime::create(5.0f), playFrames(frames, 0.2f)});
}

void GameSceneAnimationLayer::sceneAnimation6() {
  FrameList* frames = sceneFrames();
  // The boat sails from far away (small, high up) towards the front and out
  // at the bottom right, then waits out of sight before the next trip.
  engine::Sprite* boat = frameSprite("chuan_01.png");
  boat->setScale(0.2f);
  addAnimal(boat, 650, 420);
  if (engine::Animate* rowing = frames ? frames->animate(0.2f) : nullptr) {
    boat->runAction(engine::RepeatForever::create(rowing));
  }
  runForever(boat, {engine::ScaleTo::create(15.0f, 0.8f), DelayTime::create(2.0f), engine::ScaleTo::create(4.5f, 1.0f),
                    engine::ScaleTo::create(0.0f, 0.2f), DelayTime::create(10.0f)});
  runForever(boat,
             {engine::MoveTo::create(8.0f, designPoint(720, 350)), engine::MoveTo::create(7.0f, designPoint(700, 200)),
              DelayTime::create(2.0f), engine::MoveTo::create(4.5f, designPoint(900, 50)),
              engine::Place::create(designPoint(650, 420)), DelayTime::create(10.0f)});

  engine::SpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile("pangxie.plist");
  FrameList* crabFrames = FrameList::createWithPattern("pangxie_%02d.png", {1, 2, 3, 4});
  engine::Sprite* crab = frameSprite("pangxie_01.png");
  addAnimal(crab, 610, 270);
  const float rests[] = {drawSeconds(10, 10), drawSeconds(10, 10), drawSeconds(10, 10)};
  // Each sideways step lasts as long as one run of the frames: the legs move
  // only while the crab does.
  runForever(crab, {engine::MoveBy::create(1.0f, Point(40, -70)), DelayTime::create(rests[0]),
                    engine::MoveBy::create(1.0f, Point(-80, -30)), DelayTime::create(rests[1]),
                    engine::MoveBy::create(1.0f, Point(40, 100)), DelayTime::create(rests[2])});
  runForever(crab, {playFrames(crabFrames, 0.25f), DelayTime::create(rests[0]), playFrames(crabFrames, 0.25f),
                    DelayTime::create(rests[1]), playFrames(crabFrames, 0.25f), DelayTime::create(rests[2])});
}
