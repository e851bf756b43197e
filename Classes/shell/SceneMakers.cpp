/*
 * Passes the addresses of the main and game scene builders to SceneFlow.
 */
#include "shell/SceneMakers.h"

#include "shell/GameScene.h"
#include "shell/MainScene.h"
#include "toolkit/SceneFlow.h"

void installSceneMakers() {
  SceneFlow::Makers makers;
  makers.mainScene = &MainScene::sceneWithLayer;
  makers.gameScene = &GameScene::scene;
  SceneFlow::install(makers);
}
