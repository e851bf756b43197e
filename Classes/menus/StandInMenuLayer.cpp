#include "menus/StandInMenuLayer.h"

#include "engine/Director.h"
#include "engine/base/Create.h"
#include "shell/GameScene.h"
#include "toolkit/Music.h"

StandInMenuLayer* StandInMenuLayer::create() { return engine::create<StandInMenuLayer>(); }

StandInMenuLayer::StandInMenuLayer()
    : StandInLayer("Main menu (stand-in)", {{"Start", engine::memberCallback<&StandInMenuLayer::onStartClick>()}}) {}

void StandInMenuLayer::onStartClick(engine::Ref* /*sender*/) {
  Music::playClickMenuEffect();
  engine::Director::sharedDirector()->replaceScene(GameScene::scene());
}
