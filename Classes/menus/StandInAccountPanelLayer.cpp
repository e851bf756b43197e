/*
 * Removes the parent's waiting spinner when the layer enters, once the base class has done its own
 * entering; without a parent nothing is removed.
 */
#include "menus/StandInAccountPanelLayer.h"

#include "engine/base/Create.h"
#include "toolkit/NodeTags.h"

StandInAccountPanelLayer* StandInAccountPanelLayer::create() { return engine::create<StandInAccountPanelLayer>(); }

StandInAccountPanelLayer::StandInAccountPanelLayer() : StandInLayer("Account panel (stand-in)", {}, 240.0f) {}

void StandInAccountPanelLayer::onEnter() {
  StandInLayer::onEnter();
  if (engine::Node* settings = getParent()) settings->removeChildByTag(tags::kWaitingOnPanels);
}
