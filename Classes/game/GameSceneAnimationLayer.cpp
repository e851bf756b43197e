/*
 * Chooses which scene animation a layer plays and supplies what the scenes share. Creation stores
 * the scene number and at once runs that scene's method, whose sprites take their frames through
 * sceneFrames(). Weather cannot start that early, because weatherHost() needs a parent and a
 * grandparent that a layer still in init lacks, so the scene methods schedule it for later.
 */
#include "game/GameSceneAnimationLayer.h"

#include "data/GameInfo.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "game/FrameList.h"
#include "game/GameAnimation.h"

GameSceneAnimationLayer* GameSceneAnimationLayer::create() {
  return createWithScene(GameInfo::shareGameInfo()->getBackground());
}

GameSceneAnimationLayer* GameSceneAnimationLayer::createWithScene(int scene) {
  return engine::createWith<GameSceneAnimationLayer>(&GameSceneAnimationLayer::initWithScene, scene);
}

bool GameSceneAnimationLayer::initWithScene(int scene) {
  if (!engine::Layer::init()) return false;
  // Must be set before the call below: the switch and sceneFrames() both read it.
  m_scene = scene;
  playSceneAnimation();
  return true;
}

void GameSceneAnimationLayer::playSceneAnimation() {
  switch (m_scene) {
    case 1:
      sceneAnimation1();
      break;
    case 2:
      sceneAnimation2();
      break;
    case 3:
      sceneAnimation3();
      break;
    case 4:
      sceneAnimation4();
      break;
    case 5:
      sceneAnimation5();
      break;
    case 6:
      sceneAnimation6();
      break;
    default:
      break;
  }
}

FrameList* GameSceneAnimationLayer::sceneFrames() {
  GameAnimation* store = GameAnimation::ShareGameAnimation();
  // The store follows the scene in use; a layer made for another scene
  // (a scene just bought) brings the store along rather than showing the
  // wrong animal.
  if (store->getSceneNumber() != m_scene) store->changeSceneAnimation(m_scene);
  return store->getSceneAnimation();
}

engine::Node* GameSceneAnimationLayer::weatherHost() const {
  engine::Node* hud = getParent();
  engine::Node* gameScene = hud ? hud->getParent() : nullptr;
  if (!gameScene) engine::log("GameSceneAnimationLayer: not under a HUD in a game scene, so no weather");
  return gameScene;
}

void GameSceneAnimationLayer::fadeOutCallback(engine::Node* node) {
  // The node is the weather layer whose fade has just ended; its particles go with it.
  if (node) node->removeFromParentAndCleanup(true);
}
