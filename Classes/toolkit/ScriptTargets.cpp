/*
 * Resolves names a driving program uses, such as a button tag or a board cell, to points or
 * screens in the running scene. Buttons and screens are found by walking the node tree afresh on
 * each call, so no node pointer is kept between calls. Cells go through a finder held in a shared
 * static, which must be installed before cellCentre can answer.
 */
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
  // A hidden node ends the walk here, so its visible children are not considered either.
  if (!node->isVisible()) return;
  if (auto* screen = dynamic_cast<BasicLayer*>(node)) topmost = screen;
  for (engine::Node* child : node->getChildren()) findTopmost(child, topmost);
}

/// The last visible, switched-on button tagged `tag` below `node` in drawing order.
void findButton(engine::Node* node, int tag, engine::MenuItem*& found) {
  if (!node->isVisible()) return;
  if (auto* item = dynamic_cast<engine::MenuItem*>(node); item != nullptr && item->getTag() == tag && item->isEnabled()) {
    // The walk goes on after a match, so a later button with the same tag replaces this one.
    found = item;
  }
  for (engine::Node* child : node->getChildren()) findButton(child, tag, found);
}

}  // namespace

std::optional<engine::Point> ScriptTargets::buttonCentre(int tag) {
  engine::Director* director = engine::Director::sharedDirector();
  engine::Scene* scene = director->getRunningScene();
  engine::MenuItem* button = nullptr;
  if (scene != nullptr) findButton(scene, tag, button);
  if (button == nullptr) return std::nullopt;
  const engine::Size& size = button->getContentSize();
  // The centre is taken in the button's own space, so its parents' positions and scales are
  // applied by the conversion. Dividing by the design scale then gives design units: world x 600
  // at scale 1.5 is 400.
  const engine::Point world = button->convertToWorldSpace(engine::Point(size.width / 2, size.height / 2));
  return engine::Point(world.x / director->getDesignScaleX(), world.y / director->getDesignScaleY());
}

void ScriptTargets::setCellFinder(CellFinder finder) { installedFinder() = std::move(finder); }

std::optional<engine::Point> ScriptTargets::cellCentre(int x, int y) {
  // Calling an empty std::function would throw.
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
  // Nothing is pressed here, and the caller learns it from the false.
  if (!button->isEnabled()) return false;
  button->activate();
  return true;
}
