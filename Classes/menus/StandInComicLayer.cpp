/*
 * Turns one button press into a running tutorial level. The handler fills the parent scene with
 * background, board and tutorial overlay, then takes this layer out.
 */
#include "menus/StandInComicLayer.h"

#include "engine/base/Create.h"
#include "rules/SingleLevelState.h"
#include "game/GameSceneSetup.h"
#include "toolkit/Music.h"
#include "toolkit/NodeTags.h"
#include "game/GameLayer.h"
#include "game/StandInTutorialLayer.h"

StandInComicLayer* StandInComicLayer::create() { return engine::create<StandInComicLayer>(); }

StandInComicLayer::StandInComicLayer()
    : StandInLayer("Intro comic (stand-in)", {{"Play", engine::memberCallback<&StandInComicLayer::onNextClick>()}}) {}

void StandInComicLayer::onNextClick(engine::Ref* /*sender*/) {
  Music::playClickMenuEffect();
  // Without a parent there is nowhere to build the level, so the press ends after the click sound.
  engine::Node* gameScene = getParent();
  if (gameScene == nullptr) return;
  addLevelBackground(gameScene);
  gameScene->addChild(GameLayer::create(), zorders::kBoard, tags::kBoard);
  startLevel(gameScene, SingleLevelState::kTutorialLevel);
  gameScene->addChild(StandInTutorialLayer::create(), zorders::kTutorialOverlay, tags::kTutorialOverlay);
  // Removal comes last because it can destroy this layer.
  removeFromParentAndCleanup(true);
}
