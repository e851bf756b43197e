#include "shell/LogoLayer.h"

#include <cstdio>
#include <initializer_list>
#include <optional>

#include "data/GameInfo.h"
#include "engine/Animate.h"
#include "engine/Animation.h"
#include "engine/CallFunc.h"
#include "engine/Director.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/base/BusyMarks.h"
#include "engine/base/Create.h"
#include "toolkit/LayoutManager.h"
#include "menus/LoadingLayer.h"
#include "rules/GameState.h"
#include "shell/GameScene.h"
#include "shell/LaunchOptions.h"
#include "shell/MainScene.h"
#include "toolkit/Music.h"

namespace {

constexpr int kChinese = 1;

engine::Animation* logoFilm() {
  engine::Animation* film = engine::Animation::create();
  char name[32];
  for (int i = 0; i < LogoLayer::kFrameCount; ++i) {
    std::snprintf(name, sizeof name, "logo/%02d.jpg", i);
    film->addSpriteFrameWithFileName(name);
  }
  film->setDelayPerUnit(LogoLayer::kSecondsPerFrame);
  return film;
}

}  // namespace

void loadInterfaceSheets() {
  engine::SpriteFrameCache* frames = engine::SpriteFrameCache::sharedSpriteFrameCache();
  for (const char* sheet : {"UI01.plist", "UI02.plist", "unit01.plist", "effect01.plist"}) {
    frames->addSpriteFramesWithFile(sheet);
  }
  frames->addSpriteFramesWithFile(GameInfo::shareGameInfo()->getLanguage() == kChinese ? "Font_Ch.plist"
                                                                                         : "Font_En.plist");
}

LogoLayer* LogoLayer::create() { return engine::create<LogoLayer>(); }

bool LogoLayer::init() {
  if (!engine::Layer::init()) return false;
  // The layer's origin sits at the screen's centre, and the film's sprite at
  // the origin, so the film shows centred.
  setPosition(LayoutManager::sharedLayoutManager()->toRealPosition(400.0f, 240.0f));
  engine::Sprite* screen = engine::Sprite::create();
  addChild(screen);
  // Without its pictures there is no film (the sequence leaves it out, logged)
  // and the game goes straight on.
  screen->runAction(engine::Sequence::create(
      {engine::Animate::create(logoFilm()), engine::CallFunc::create<&LogoLayer::callFunction>(this)}));
  Music::playLogoBGM();
  engine::markBusy(this);
  return true;
}

void LogoLayer::onExit() {
  engine::markIdle(this);
  engine::Layer::onExit();
}

void LogoLayer::callFunction() {
  engine::markIdle(this);
  loadInterfaceSheets();
  if (std::optional<int> level = LaunchOptions::startLevel()) {
    // What the loading screen would have loaded: the map, help and heads.
    loadGameSheets();
    GameState::sharedGameState()->setSaveState(true);
    engine::Director::sharedDirector()->replaceScene(GameScene::sceneWithLevel(*level));
    return;
  }
  engine::Director::sharedDirector()->replaceScene(MainScene::scene());
}
