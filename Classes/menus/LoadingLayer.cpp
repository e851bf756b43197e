/*
 * Shows an animated screen for a fixed time, then loads the remaining sheets and puts the main
 * menu in its place. init loads the screen's own sheet, builds the picture from layout entries and
 * starts the tick. Each tick adds to m_loadingTime and moves the bar until the time is up, and the
 * last one does the loading and the hand-over. The busy mark set on entering is lifted at the
 * hand-over or on leaving, whichever comes first.
 */
#include "menus/LoadingLayer.h"

#include <cstdio>
#include <initializer_list>

#include "data/GameInfo.h"
#include "engine/Animate.h"
#include "engine/Animation.h"
#include "engine/ActionRotate.h"
#include "engine/ProgressTimer.h"
#include "engine/Repeat.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/base/BusyMarks.h"
#include "engine/base/Create.h"
#include "toolkit/LayoutManager.h"
#include "toolkit/NodeTags.h"
#include "toolkit/ScreenEvents.h"
#include "menus/MenuLayer.h"

namespace {

constexpr int kChinese = 1;
constexpr const char* kLayoutFile = "ui_02.ini";
constexpr const char* kLayoutSection = "150";
constexpr float kTitleScale = 0.6f;
constexpr int kTitleZOrder = 10;
constexpr int kBackdropZOrder = 1;
constexpr int kDecorationZOrder = 2;
constexpr int kMovingZOrder = 3;
constexpr float kWheelTurnSeconds = 4.0f;
constexpr float kLoopSecondsPerFrame = 0.1f;

engine::SpriteFrameCache* frameCache() { return engine::SpriteFrameCache::sharedSpriteFrameCache(); }

// Neither the section nor the index is checked: section 150 must exist and hold entries 0 to 6,
// which this screen reads.
const IniConf& entry(int index) {
  return GameInfo::shareGameInfo()->getLayout(kLayoutFile, kLayoutSection)[index];
}

engine::Point realPosition(const engine::Point& design) {
  return LayoutManager::sharedLayoutManager()->toRealPosition(design);
}

}  // namespace

void loadGameSheets() {
  for (const char* sheet : {"bangzhu01.plist", "map01.plist", "head01.plist", "chengjiu.plist"}) {
    frameCache()->addSpriteFramesWithFile(sheet);
  }
  char blocks[32];
  // The number is padded to two digits, so block set 3 loads block03.plist.
  std::snprintf(blocks, sizeof blocks, "block%02d.plist", GameInfo::shareGameInfo()->getBlockSet());
  frameCache()->addSpriteFramesWithFile(blocks);
}

LoadingLayer* LoadingLayer::create() { return engine::create<LoadingLayer>(); }

bool LoadingLayer::init() {
  if (!engine::Layer::init()) return false;
  // Must precede the helpers below, which look up sprite frames by name.
  frameCache()->addSpriteFramesWithFile("loading.plist");
  const bool chinese = GameInfo::shareGameInfo()->getLanguage() == kChinese;
  if (engine::Sprite* title = engine::Sprite::create(chinese ? "title_c.png" : "title_e.png")) {
    title->setScale(kTitleScale);
    title->setPosition(realPosition(engine::Point(400.0f, 430.0f)));
    addChild(title, kTitleZOrder);
  }
  addDecorations();
  addBar();
  // The layout index is one less than the number in the frame names: entry 5 places loading6 and
  // entry 6 places loading7.
  addLoopingFrames("loading6_%d.png", entry(5).pos);
  addLoopingFrames("loading7_%d.png", entry(6).pos);
  schedule<&LoadingLayer::loading>(kTickSeconds);
  return true;
}

void LoadingLayer::onEnter() {
  engine::Layer::onEnter();
  // A screen entered again after its time is up has nothing left to load and is not marked.
  if (m_loadingTime < kLoadingSeconds) engine::markBusy(this);
  ScreenEvents::screenShown(*this);
}

void LoadingLayer::onExit() {
  // Covers a screen taken away before its time is up, which would otherwise leave the mark behind.
  engine::markIdle(this);
  engine::Layer::onExit();
}

void LoadingLayer::addDecorations() {
  if (engine::Sprite* backdrop = engine::Sprite::create("loading1.jpg")) {
    // With the anchor in the corner, the layout position means the lower left corner of the
    // picture, not its centre.
    backdrop->setAnchorPoint(engine::Point(0.0f, 0.0f));
    backdrop->setPosition(realPosition(entry(0).pos));
    addChild(backdrop, kBackdropZOrder);
  }
  // Entry 2 is left out because addBar uses it as the fill of the bar; entry 4 is the turning
  // wheel below.
  for (int index : {1, 3}) {
    if (engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(entry(index).image)) {
      sprite->setPosition(realPosition(entry(index).pos));
      addChild(sprite, kDecorationZOrder);
    }
  }
  if (engine::Sprite* wheel = engine::Sprite::createWithSpriteFrameName(entry(4).image)) {
    wheel->setPosition(realPosition(entry(4).pos));
    // Each step adds 90 degrees to the current angle, so the loop runs on without a jump and a
    // full turn takes 16 s.
    wheel->runAction(engine::RepeatForever::create(engine::RotateBy::create(kWheelTurnSeconds, -90.0f)));
    addChild(wheel, kDecorationZOrder);
  }
}

void LoadingLayer::addBar() {
  engine::Sprite* fill = engine::Sprite::createWithSpriteFrameName(entry(2).image);
  engine::ProgressTimer* bar = fill != nullptr ? engine::ProgressTimer::create(fill) : nullptr;
  if (bar == nullptr) return;
  bar->setType(engine::ProgressTimerType::Bar);
  // Midpoint x 0 with change only along x makes the bar grow from its left edge at full height.
  bar->setMidpoint(engine::Point(0.0f, 0.0f));
  bar->setBarChangeRate(engine::Point(1.0f, 0.0f));
  bar->setPosition(realPosition(entry(2).pos));
  bar->setPercentage(0.0f);
  addChild(bar, kMovingZOrder, kBarTag);
}

void LoadingLayer::addLoopingFrames(const char* pattern, const engine::Point& designPosition) {
  engine::Animation* animation = engine::Animation::create();
  char name[32];
  // The pattern must hold one %d: "loading6_%d.png" gives loading6_1.png to loading6_4.png. Four
  // frames of 0.1 s make a loop of 0.4 s.
  for (int i = 1; i <= 4; ++i) {
    std::snprintf(name, sizeof name, pattern, i);
    animation->addSpriteFrame(frameCache()->spriteFrameByName(name));
  }
  animation->setDelayPerUnit(kLoopSecondsPerFrame);
  // The buffer still holds the name of frame 4 here, and the sprite should start on frame 1.
  std::snprintf(name, sizeof name, pattern, 1);
  engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(name);
  engine::Animate* loop = engine::Animate::create(animation);
  if (sprite == nullptr || loop == nullptr) return;
  sprite->setPosition(realPosition(designPosition));
  sprite->runAction(engine::RepeatForever::create(loop));
  addChild(sprite, kMovingZOrder);
}

void LoadingLayer::loading(float dt) {
  m_loadingTime += dt;
  if (m_loadingTime < kLoadingSeconds) {
    if (auto* bar = static_cast<engine::ProgressTimer*>(getChildByTag(kBarTag))) {
      // The factor 0.5 is one over kLoadingSeconds, so 1.0 s shows 50 percent. Changing that
      // constant means changing this factor too.
      bar->setPercentage(m_loadingTime * 0.5f * 100.0f);
    }
    return;
  }
  // The sheets have to be in the cache before MenuLayer is created below.
  loadGameSheets();
  // Stops the tick before the parent check, so the load runs once even if there is no parent.
  unschedule<&LoadingLayer::loading>();
  engine::markIdle(this);
  engine::Node* parent = getParent();
  if (parent == nullptr) return;
  parent->addChild(MenuLayer::create(), zorders::kMainMenuFromLoading, tags::kMainMenu);
  // Last, because it can free this layer.
  removeFromParentAndCleanup(true);
}
