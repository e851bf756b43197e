/*
 * Pressing the single button, whose handler the constructor binds, plays the click sound and then
 * puts a new loading layer in this one's place under the tag kLoadingScreen.
 */
#include "menus/StandInTitleLayer.h"

#include "engine/base/Create.h"
#include "menus/LoadingLayer.h"
#include "toolkit/Music.h"
#include "toolkit/NodeTags.h"

StandInTitleLayer* StandInTitleLayer::create() { return engine::create<StandInTitleLayer>(); }

StandInTitleLayer::StandInTitleLayer()
    : StandInLayer("Title screen (stand-in)", {{"Start", engine::memberCallback<&StandInTitleLayer::onBeginClick>()}}) {}

void StandInTitleLayer::onBeginClick(engine::Ref* /*sender*/) {
  Music::playClickMenuEffect();
  replaceLayer(LoadingLayer::create(), tags::kLoadingScreen);
}
