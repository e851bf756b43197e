/*
 * Switches scenes through maker functions kept in one shared static; install must run first, since
 * a missing maker fails the check and leaves the running scene alone.
 */
#include "toolkit/SceneFlow.h"

#include "engine/Director.h"
#include "engine/base/Assert.h"

namespace {

SceneFlow::Makers& installed() {
  static SceneFlow::Makers s_makers;
  return s_makers;
}

void show(engine::Scene* scene) {
  // A maker that returns null leaves the running scene in place.
  if (scene != nullptr) engine::Director::sharedDirector()->replaceScene(scene);
}

}  // namespace

void SceneFlow::install(const Makers& makers) { installed() = makers; }

void SceneFlow::showMainScene(BasicLayer* layer, int tag) {
  if (!KOB_ASSERT(installed().mainScene != nullptr)) return;
  show(installed().mainScene(layer, tag));
}

void SceneFlow::showGameScene() {
  if (!KOB_ASSERT(installed().gameScene != nullptr)) return;
  show(installed().gameScene());
}
