/*
 * Sizes a new scene to the director's window and centres its anchor without letting that anchor
 * shift its position.
 */
#include "engine/Scene.h"

#include "engine/Director.h"
#include "engine/base/Create.h"

namespace engine {

Scene* Scene::create() { return engine::create<Scene>(); }

bool Scene::init() {
  setIgnoreAnchorPointForPosition(true);
  setAnchorPoint(Point(0.5f, 0.5f));
  setContentSize(Director::sharedDirector()->getWinSize());
  return true;
}

}  // namespace engine
