/*
 * Builds the game scene's layer in one of two ways. By tutorial stage, it shows either the comic
 * alone or the board with the level map; by level, it builds the board and starts that level
 * without a map. The static scene functions start the music, then wrap such a layer in a design
 * scene.
 */
#include "shell/GameScene.h"

#include "engine/Scene.h"
#include "engine/base/Create.h"
#include "persist/UserRecord.h"
#include "persist/sgpgz.h"
#include "toolkit/DesignSpace.h"
#include "game/GameSceneSetup.h"
#include "toolkit/Music.h"
#include "toolkit/NodeTags.h"
#include "game/GameLayer.h"
#include "menus/ComicLayer.h"
#include "menus/MapLayer.h"

namespace {

constexpr int kTutorialStageField = UserRecord::kIntroStage;

}  // namespace

int readTutorialStage() {
  int stage = 0;
  // A failed read counts as stage 0, so such a player gets the comic.
  if (!sgpgz::GetIntByKey(UserRecord::kKey, kTutorialStageField, stage)) return 0;
  return stage;
}

GameScene* GameScene::create() { return createWithStage(readTutorialStage()); }

GameScene* GameScene::createWithStage(int tutorialStage) {
  return engine::createWith<GameScene>(&GameScene::initWithStage, tutorialStage);
}

bool GameScene::initWithStage(int tutorialStage) {
  if (!engine::Layer::init()) return false;
  // Stages 0 and 1 return here with neither background nor board, so code working on this layer
  // cannot count on finding a board child.
  if (tutorialStage < kTutorialDone) {
    addChild(ComicLayer::create(), zorders::kComic);
    return true;
  }
  addLevelBackground(this);
  addChild(GameLayer::create(), zorders::kBoard, tags::kBoard);
  addChild(MapLayer::createWithStage(tutorialStage), zorders::kLevelMap, tags::kLevelMap);
  return true;
}

bool GameScene::initWithLevel(int level) {
  if (!engine::Layer::init()) return false;
  addLevelBackground(this);
  addChild(GameLayer::create(), zorders::kBoard, tags::kBoard);
  // Comes last, so the background and the tagged board are already children when the level starts.
  startLevel(this, level);
  return true;
}

engine::Scene* GameScene::sceneWithLevel(int level) {
  Music::playBGM();
  engine::Scene* scene = createDesignScene();
  scene->addChild(engine::createWith<GameScene>(&GameScene::initWithLevel, level));
  return scene;
}

engine::Scene* GameScene::scene() {
  Music::playBGM();
  engine::Scene* scene = createDesignScene();
  scene->addChild(GameScene::create());
  return scene;
}
