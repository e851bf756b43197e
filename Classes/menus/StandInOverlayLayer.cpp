/*
 * Adds a Close button after a subclass's own buttons and runs the shared closing steps, ending in
 * the closed() hook.
 */
#include "menus/StandInOverlayLayer.h"

#include <utility>

#include "game/PauseLayer.h"
#include "toolkit/Music.h"
#include "toolkit/NodeTags.h"

namespace {

std::vector<StandInLayer::Button> withClose(std::vector<StandInLayer::Button> buttons) {
  buttons.push_back({"Close", engine::memberCallback<&StandInOverlayLayer::onCloseClick>()});
  return buttons;
}

}  // namespace

// The list is copied, not moved, so its size still counts the subclass's buttons: with two of
// them, Close has index 2.
StandInOverlayLayer::StandInOverlayLayer(std::string caption, std::vector<Button> buttons)
    : StandInLayer(std::move(caption), withClose(buttons)), m_closeIndex(static_cast<int>(buttons.size())) {}

engine::MenuItem* StandInOverlayLayer::closeButton() { return menuButton(m_closeIndex); }

void StandInOverlayLayer::onCloseClick(engine::Ref* /*sender*/) {
  Music::playClickMenuEffect();
  engine::Node* parent = getParent();
  // Keeps the layer alive past its removal, because closed() is still called on it.
  retain();
  removeFromParentAndCleanup(true);
  if (parent != nullptr) {
    PauseLayer::giveBackMenu(parent);
    closed(parent);
  }
  release();
}

void StandInOverlayLayer::closed(engine::Node* /*parent*/) {}
