/*
 * Shows one line of text and, each time the layer enters the scene, reports itself as shown and
 * enables the HUD's map button.
 */
#include "game/StandInTutorialLayer.h"

#include "engine/LabelTTF.h"
#include "engine/base/Create.h"
#include "game/PVEInfoLayer.h"
#include "toolkit/LayoutManager.h"
#include "toolkit/NodeTags.h"
#include "toolkit/ScreenEvents.h"

namespace {

constexpr float kCaptionSize = 20.0f;

}  // namespace

StandInTutorialLayer* StandInTutorialLayer::create() { return engine::create<StandInTutorialLayer>(); }

bool StandInTutorialLayer::init() {
  if (!engine::Layer::init()) return false;
  engine::LabelTTF* caption =
      engine::LabelTTF::create("Tutorial (stand-in): play freely, then the map", "", kCaptionSize);
  if (caption == nullptr) return false;
  caption->setColor(engine::Color3B(255, 240, 200));
  caption->setPosition(LayoutManager::sharedLayoutManager()->toRealPosition(290.0f, 458.0f));
  addChild(caption);
  return true;
}

void StandInTutorialLayer::onEnter() {
  engine::Layer::onEnter();
  ScreenEvents::screenShown(*this);
  // The HUD is a sibling, so it can only be found once this layer has a parent, which is not yet
  // the case in init. A missing HUD, or one of another class such as StandInHudLayer, is left
  // alone.
  engine::Node* gameScene = getParent();
  auto* hud = gameScene == nullptr ? nullptr : dynamic_cast<PVEInfoLayer*>(gameScene->getChildByTag(tags::kLevelHud));
  if (hud != nullptr) hud->setMapMenuEnable(true);
}
