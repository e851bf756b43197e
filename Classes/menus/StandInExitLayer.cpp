/*
 * Shows a caption with one button, whose press plays the click sound and removes the layer,
 * leaving the screen beneath as it was.
 */
#include "menus/StandInExitLayer.h"

#include "engine/base/Create.h"
#include "toolkit/Music.h"

StandInExitLayer* StandInExitLayer::create() { return engine::create<StandInExitLayer>(); }

StandInExitLayer::StandInExitLayer()
    : StandInLayer("Quit the game? (stand-in)", {{"Stay", engine::memberCallback<&StandInExitLayer::onStayClick>()}}) {}

void StandInExitLayer::onStayClick(engine::Ref* /*sender*/) {
  Music::playClickMenuEffect();
  removeFromParentAndCleanup(true);
}
