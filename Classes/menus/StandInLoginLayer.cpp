/*
 * Swaps itself for a new title screen, whether the player presses the button or the back key.
 */
#include "menus/StandInLoginLayer.h"

#include "engine/base/Create.h"
#include "menus/BeginLayer.h"
#include "toolkit/Music.h"
#include "toolkit/NodeTags.h"

StandInLoginLayer* StandInLoginLayer::create() { return engine::create<StandInLoginLayer>(); }

StandInLoginLayer::StandInLoginLayer()
    : StandInLayer("Sign-in screen (stand-in)",
                   {{"Close", engine::memberCallback<&StandInLoginLayer::onCloseClick>()}}) {}

void StandInLoginLayer::onCloseClick(engine::Ref* /*sender*/) {
  Music::playClickMenuEffect();
  replaceLayer(BeginLayer::create(), tags::kTitleScreenAgain);
}

// Repeats the button's steps, so a change to how this screen closes has to be made in both
// handlers.
void StandInLoginLayer::keyBackClicked() {
  Music::playClickMenuEffect();
  replaceLayer(BeginLayer::create(), tags::kTitleScreenAgain);
}
