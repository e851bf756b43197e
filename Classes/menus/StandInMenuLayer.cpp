/*
 * Offers one button that plays the click sound and hands over to SceneFlow, which shows the game
 * scene; the layer does not remove itself.
 */
#include "menus/StandInMenuLayer.h"

#include "engine/base/Create.h"
#include "toolkit/Music.h"
#include "toolkit/SceneFlow.h"

StandInMenuLayer* StandInMenuLayer::create() { return engine::create<StandInMenuLayer>(); }

StandInMenuLayer::StandInMenuLayer()
    : StandInLayer("Main menu (stand-in)", {{"Start", engine::memberCallback<&StandInMenuLayer::onStartClick>()}}) {}

void StandInMenuLayer::onStartClick(engine::Ref* /*sender*/) {
  Music::playClickMenuEffect();
  SceneFlow::showGameScene();
}
