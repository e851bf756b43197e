/*
 * Puts up a caption with the level number and a Map button that opens the level map in the game
 * scene, then saves achievements and the level. A separate static helper attaches the scene
 * animation to whatever HUD node it is given.
 */
#include "game/StandInHudLayer.h"

#include <string>

#include "engine/base/Create.h"
#include "game/GameSceneAnimationLayer.h"
#include "rules/GameState.h"
#include "rules/SingleLevelState.h"
#include "toolkit/Music.h"
#include "toolkit/NodeTags.h"
#include "menus/StandInMapLayer.h"

namespace {

constexpr float kCaptionY = 440.0f;
constexpr float kButtonY = 40.0f;

}  // namespace

StandInHudLayer* StandInHudLayer::create() { return engine::create<StandInHudLayer>(); }

// The level number is read once, at construction, so a later change of level does not alter the
// caption.
StandInHudLayer::StandInHudLayer()
    : StandInLayer("Level " + std::to_string(SingleLevelState::sharedSingleLevel()->getCurrentLevel()) +
                       " (stand-in HUD)",
                   {{"Map", engine::memberCallback<&StandInHudLayer::onMapClick>()}}, kCaptionY, kButtonY) {}

void StandInHudLayer::addSceneAnimation(engine::Node* hud) {
  // If the animation cannot be made, the HUD stays without one; `hud` itself must not be null.
  if (GameSceneAnimationLayer* animation = GameSceneAnimationLayer::create()) {
    hud->addChild(animation, zorders::kSceneAnimation, tags::kSceneAnimation);
  }
}

void StandInHudLayer::onMapClick(engine::Ref* /*sender*/) {
  Music::playClickMenuEffect();
  engine::Node* gameScene = getParent();
  if (gameScene == nullptr) return;
  GameState* state = GameState::sharedGameState();
  state->setSaveState(false);
  gameScene->addChild(StandInMapLayer::create(), zorders::kLevelMap, tags::kLevelMap);
  state->saveAchievementInfo();
  state->saveCurrentLevelInfo();
}
