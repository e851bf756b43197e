/*
 * Builds the main scene as a background picture layer with at most one screen layer in front of
 * it. Both builders start the title tune before they assemble the scene, and return it without
 * running it.
 */
#include "shell/MainScene.h"

#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/base/Create.h"
#include "toolkit/BasicLayer.h"
#include "toolkit/DesignSpace.h"
#include "toolkit/LayoutManager.h"
#include "toolkit/Music.h"
#include "toolkit/NodeTags.h"
#include "menus/BeginLayer.h"

MainScene* MainScene::create() { return engine::create<MainScene>(); }

bool MainScene::init() {
  if (!engine::Layer::init()) return false;
  // A picture that cannot be loaded is left out and init still succeeds, so the scene opens
  // without its background.
  if (engine::Sprite* background = engine::Sprite::create("bg02.jpg")) {
    background->setPosition(LayoutManager::sharedLayoutManager()->toRealPosition(400.0f, 240.0f));
    addChild(background, 0);
  }
  return true;
}

engine::Scene* MainScene::scene() {
  Music::playBeginBGM();
  engine::Scene* scene = engine::Scene::create();
  scene->addChild(MainScene::create(), zorders::kMainBackground);
  scene->addChild(BeginLayer::create(), zorders::kMainScreen, tags::kTitleScreen);
  scaleToWindow(scene);
  return scene;
}

engine::Scene* MainScene::sceneWithLayer(BasicLayer* layer, int tag) {
  Music::playBeginBGM();
  engine::Scene* scene = createDesignScene();
  scene->addChild(MainScene::create(), zorders::kMainBackground);
  if (layer != nullptr) scene->addChild(layer, zorders::kMainScreen, tag);
  return scene;
}
