/*
 * Frames the account panel with a background and a close button, and decides what closing leads
 * to. Over a pause dialog the dialog gets its buttons back, with a sub-dialog open in the panel
 * only that one closes, and otherwise a new main menu takes this screen's place. The spinner added
 * here is shared with the panel through a common tag, and the panel removes it when its own
 * requests finish.
 */
#include "menus/SettingLayer.h"

#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/base/Create.h"
#include "game/PauseLayer.h"
#include "menus/MenuLayer.h"
#include "menus/SliderLayer.h"
#include "rules/GameState.h"
#include "toolkit/LayoutManager.h"
#include "toolkit/Music.h"
#include "toolkit/NodeTags.h"
#include "toolkit/WaittingLayer.h"

namespace {

constexpr int kCloseEntry = 2;
constexpr int kBackgroundZ = 1;
constexpr int kPanelZ = 3;
constexpr int kCloseZ = 4;
// Above the panel at 3, so the spinner is drawn over it.
constexpr int kSpinnerZ = 4;
constexpr const char* kBackgroundPicture = "bg_01.jpg";

}  // namespace

SettingLayer* SettingLayer::create() { return engine::create<SettingLayer>(); }

void SettingLayer::initSprites() {
  if (engine::Sprite* background = engine::Sprite::create(kBackgroundPicture)) {
    // The middle of the 800 by 480 design area.
    background->setPosition(LayoutManager::sharedLayoutManager()->toRealPosition(400.0f, 240.0f));
    addChild(background, kBackgroundZ);
  }
}

void SettingLayer::initMenu() {
  int count = 0;
  const IniConf* entries = GameInfo::shareGameInfo()->getLayout("ui_02.ini", "100", &count);
  // Checks the count and the sprite frame as well as the section, since a close button that cannot
  // be built from them would leave the player no button to leave with.
  if (entries != nullptr && count > kCloseEntry &&
      engine::SpriteFrameCache::sharedSpriteFrameCache()->hasSpriteFrame(entries[kCloseEntry].image)) {
    m_close = createMenuItem(entries, kCloseEntry, engine::memberCallback<&SettingLayer::onCloseClick>());
  } else {
    // Without the account panel's layout the close button still sits in
    // the top right corner.
    m_close = createMenuItem("ui02_90_21.png", engine::Point(740.0f, 430.0f),
                             engine::memberCallback<&SettingLayer::onCloseClick>(), false, 1.0f, 1.0f);
  }
  if (m_close != nullptr) {
    // The menu holds the button from here on; m_close is a plain pointer that closeButton hands
    // out.
    engine::Menu* menu = engine::Menu::createWithItem(m_close);
    menu->setPosition(engine::Point(0.0f, 0.0f));
    addChild(menu, kCloseZ);
  }
  // Added here because the panel cannot do it: while SliderLayer::create runs, the panel has no
  // parent and its showSpinner does nothing. The shared tag lets the panel's removeSpinner find
  // this one later.
  if (!GameState::sharedGameState()->getPlayerState()->getIsReadSnsState()) {
    addChild(WaittingLayer::create(), kSpinnerZ, tags::kWaitingOnPanels);
  }
  if (SliderLayer* panel = SliderLayer::create()) addChild(panel, kPanelZ, kAccountPanelTag);
}

engine::MenuItem* SettingLayer::closeButton() { return m_close; }

void SettingLayer::onCloseClick(engine::Ref* /*sender*/) {
  Music::playClickMenuEffect();
  // Read before any removal, as it is needed after this layer has left the tree.
  engine::Node* parent = getParent();
  if (parent == nullptr) return;
  // Asked first, so that over a paused game no new main menu is created.
  if (parent->getChildByTag(tags::kPauseDialog) != nullptr) {
    // The pause dialog switched its buttons off when it opened the settings.
    removeFromParentAndCleanup(true);
    PauseLayer::giveBackMenu(parent);
    return;
  }
  if (engine::Node* panel = getChildByTag(kAccountPanelTag)) {
    if (panel->getChildByTag(kPanelDialogTag) != nullptr) {
      // One press closes one level: the sub-dialog goes, the panel's buttons and touches come
      // back, and the settings stay open until the next press.
      panel->removeChildByTag(kPanelDialogTag);
      if (auto* menu = dynamic_cast<engine::Menu*>(panel->getChildByTag(tags::kScreenMenu))) menu->setEnabled(true);
      if (auto* layer = dynamic_cast<engine::Layer*>(panel)) layer->setTouchEnabled(true);
      return;
    }
  }
  bringBackMainMenu();
}

void SettingLayer::keyBackClicked() {
  if (getParent() == nullptr) return;
  bringBackMainMenu();
}

void SettingLayer::bringBackMainMenu() {
  engine::Node* parent = getParent();
  if (parent == nullptr) return;
  // The menu goes in before this layer comes out, since the removal can destroy the layer and
  // nothing may use its members afterwards.
  parent->addChild(MenuLayer::create(), zorders::kMainMenuFromLoading, tags::kMainMenu);
  removeFromParentAndCleanup(true);
}
