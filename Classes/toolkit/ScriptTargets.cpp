#include "toolkit/ScriptTargets.h"

#include <utility>

#include "engine/Director.h"
#include "engine/KeypadDispatcher.h"
#include "engine/MenuItem.h"
#include "engine/Scene.h"
#include "toolkit/BasicLayer.h"

namespace {

ScriptTargets::CellFinder& installedFinder() {
  static ScriptTargets::CellFinder finder;
  return finder;
}

/// The last visible screen below `node` in drawing order.
void findTopmost(engine::Node* node, BasicLayer*& topmost) {
  if (!node->isVisible()) return;
  if (auto* screen = dynamic_cast<BasicLayer*>(node)) topmost = screen;
  for (engine::Node* child : node->getChildren()) findTopmost(child, topmost);
}

}  // namespace

void ScriptTargets::setCellFinder(CellFinder finder) { installedFinder() = std::move(finder); }

std::optional<engine::Point> ScriptTargets::cellCentre(int x, int y) {
  if (!installedFinder()) return std::nullopt;
  return installedFinder()(x, y);
}

BasicLayer* ScriptTargets::topmostScreen() {
  engine::Scene* scene = engine::Director::sharedDirector()->getRunningScene();
  BasicLayer* topmost = nullptr;
  if (scene != nullptr) findTopmost(scene, topmost);
  return topmost;
}

bool ScriptTargets::closeTopmost() {
  BasicLayer* screen = topmostScreen();
  engine::MenuItem* button = screen != nullptr ? screen->closeButton() : nullptr;
  if (button == nullptr) {
    engine::Director::sharedDirector()->getKeypadDispatcher()->dispatchBackClicked();
    return true;
  }
  if (!button->isEnabled()) return false;
  button->activate();
  return true;
}
