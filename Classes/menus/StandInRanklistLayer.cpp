/*
 * Shows a rank list placeholder whose one button undoes what opening the list left behind: it
 * resets the shared rank state, re-enables the main menu if the parent holds one, and gives a
 * pause dialog its menu back.
 */
#include "menus/StandInRanklistLayer.h"

#include "engine/base/Create.h"
#include "game/PauseLayer.h"
#include "menus/MenuLayer.h"
#include "rules/GameState.h"
#include "toolkit/Music.h"
#include "toolkit/NodeTags.h"

StandInRanklistLayer* StandInRanklistLayer::create() { return engine::create<StandInRanklistLayer>(); }

StandInRanklistLayer::StandInRanklistLayer()
    : StandInLayer("Rank list (stand-in)", {{"Close", engine::memberCallback<&StandInRanklistLayer::onCloseClick>()}}) {}

void StandInRanklistLayer::onCloseClick(engine::Ref* /*sender*/) {
  Music::playClickMenuEffect();
  GameState::sharedGameState()->resetRank();
  // Read before the removal, since the layer has no parent afterwards and the last call still
  // needs it.
  engine::Node* parent = getParent();
  if (parent != nullptr) {
    if (auto* menu = dynamic_cast<MenuLayer*>(parent->getChildByTag(tags::kMainMenu))) menu->setMenuEnabled(true);
  }
  removeFromParentAndCleanup(true);
  // Opened from a level's pause dialog, the dialog gets its buttons back.
  PauseLayer::giveBackMenu(parent);
}
