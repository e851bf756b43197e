/*
 * Fits scenes laid out in design units to the window, scaling each axis on its own.
 */
#include "toolkit/DesignSpace.h"

#include "data/GameInfo.h"
#include "engine/Director.h"
#include "engine/Scene.h"

void scaleToWindow(engine::Node* scene) {
  if (scene == nullptr) return;
  const engine::Size window = engine::Director::sharedDirector()->getWinSize();
  const engine::Size design = GameInfo::getDesignSize();
  scene->setAnchorPoint(engine::Point(0.0f, 0.0f));
  scene->setPosition(engine::Point(0.0f, 0.0f));
  // A 1600 x 720 window gives 2 across and 1.5 down, so a circle shows as a wide ellipse.
  scene->setScaleX(window.width / design.width);
  scene->setScaleY(window.height / design.height);
}

engine::Scene* createDesignScene() {
  engine::Scene* scene = engine::Scene::create();
  scaleToWindow(scene);
  return scene;
}
