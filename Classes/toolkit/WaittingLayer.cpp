/*
 * Covers the scene with a turning sprite and claims touches at modal priority. Entering the scene
 * marks the layer busy and leaving it clears the mark, so its owner must remove it to free the
 * game.
 */
#include "toolkit/WaittingLayer.h"

#include "engine/ActionRotate.h"
#include "engine/Director.h"
#include "engine/Repeat.h"
#include "engine/Sprite.h"
#include "engine/TouchDispatcher.h"
#include "engine/base/BusyMarks.h"
#include "engine/base/Create.h"
#include "toolkit/LayoutManager.h"
#include "toolkit/NodeTags.h"

namespace {

constexpr float kTurnSeconds = 2.0f;

}  // namespace

WaittingLayer* WaittingLayer::create() { return engine::create<WaittingLayer>(); }

bool WaittingLayer::init() {
  if (!engine::Layer::init()) return false;
  // The sprite is optional: without its frame the layer still blocks touches.
  if (engine::Sprite* spinner = engine::Sprite::createWithSpriteFrameName("l01.png")) {
    spinner->setPosition(LayoutManager::sharedLayoutManager()->toRealPosition(400.0f, 240.0f));
    spinner->setScale(0.5f);
    // Each repeat is one full turn, so the next starts at the same angle without a jump.
    spinner->runAction(engine::RepeatForever::create(engine::RotateBy::create(kTurnSeconds, 360.0f)));
    addChild(spinner);
  }
  setTouchEnabled(true);
  return true;
}

void WaittingLayer::onEnter() {
  engine::Layer::onEnter();
  engine::markBusy(this);
}

void WaittingLayer::onExit() {
  engine::markIdle(this);
  engine::Layer::onExit();
}

void WaittingLayer::registerWithTouchDispatcher() {
  engine::Director::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, touchpriority::kModal, true);
}

bool WaittingLayer::touchBegan(engine::Touch* /*touch*/) { return true; }
