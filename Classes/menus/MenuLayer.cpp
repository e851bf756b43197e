/*
 * Lays out the main menu from two layout tables, one for the captions and one for the buttons, and
 * opens the other screens from it. Those screens are added to the menu's parent, not to the menu,
 * and are found again by their tags; the tags are the only record of what is open. The click
 * handlers use them to avoid opening a screen twice, and the back key uses them to choose what to
 * close. The rank list also switches the buttons off, so closing it has to switch them on again.
 */
#include "menus/MenuLayer.h"

#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "engine/base/Create.h"
#include "menus/AchievementLayer.h"
#include "menus/AssistLayer.h"
#include "menus/SettingLayer.h"
#include "menus/ExitLayer.h"
#include "menus/RanklistLayer.h"
#include "rules/GameState.h"
#include "toolkit/LayoutManager.h"
#include "toolkit/Music.h"
#include "toolkit/NodeTags.h"
#include "toolkit/SceneFlow.h"

namespace {

constexpr int kButtonCount = 5;
constexpr int kQuitDialogZ = 10;
constexpr const char* kBackgroundPicture = "bg_01.jpg";

}  // namespace

MenuLayer* MenuLayer::create() { return engine::create<MenuLayer>(); }

void MenuLayer::initSprites() {
  if (engine::Sprite* background = engine::Sprite::create(kBackgroundPicture)) {
    background->setPosition(LayoutManager::sharedLayoutManager()->toRealPosition(400.0f, 240.0f));
    addChild(background, 0);
  }
  int count = 0;
  const IniConf* captions = GameInfo::shareGameInfo()->getLayout("ui_wz.ini", "30", &count);
  if (captions == nullptr) return;
  const int indexes[kButtonCount] = {0, 1, 2, 3, 4};
  // A short table only costs the captions it lacks: with three entries, three are drawn.
  addSprites(captions, indexes, count < kButtonCount ? count : kButtonCount);
}

// Unlike the captions, the buttons come all or not at all. Entries and handlers are paired by
// position, so a change in the table's order must be made in `handlers` as well.
void MenuLayer::initMenu() {
  int count = 0;
  const IniConf* entries = GameInfo::shareGameInfo()->getLayout("ui_02.ini", "30", &count);
  if (entries == nullptr || count < kButtonCount) return;
  const int indexes[kButtonCount] = {0, 1, 2, 3, 4};
  const engine::MenuCallback handlers[kButtonCount] = {
      engine::memberCallback<&MenuLayer::onStartClick>(), engine::memberCallback<&MenuLayer::onRankingListClick>(),
      engine::memberCallback<&MenuLayer::onAchievementClick>(), engine::memberCallback<&MenuLayer::onAssistClick>(),
      engine::memberCallback<&MenuLayer::onSettingClick>()};
  addMenuItem(entries, indexes, handlers, kButtonCount);
  // The new tag is the one setMenuEnabled and isMenuEnabled search for; without it they would find
  // no menu.
  if (engine::Node* menu = getChildByTag(tags::kScreenMenu)) menu->setTag(kMenuTag);
}

void MenuLayer::onStartClick(engine::Ref* /*sender*/) {
  Music::playClickMenuEffect();
  SceneFlow::showGameScene();
}

void MenuLayer::onRankingListClick(engine::Ref* /*sender*/) {
  Music::playClickMenuEffect();
  engine::Node* parent = getParent();
  // The tag test keeps a second tap from stacking another list over the first.
  if (parent == nullptr || parent->getChildByTag(tags::kRankList) != nullptr) return;
  parent->addChild(RanklistLayer::create(), zorders::kMainOverlay, tags::kRankList);
  setMenuEnabled(false);
}

void MenuLayer::onAchievementClick(engine::Ref* /*sender*/) {
  Music::playClickMenuEffect();
  engine::Node* parent = getParent();
  if (parent == nullptr || parent->getChildByTag(tags::kAchievementScreen) != nullptr) return;
  parent->addChild(AchievementLayer::create(), zorders::kMainOverlay, tags::kAchievementScreen);
}

void MenuLayer::onAssistClick(engine::Ref* /*sender*/) {
  Music::playClickMenuEffect();
  engine::Node* parent = getParent();
  if (parent == nullptr || parent->getChildByTag(tags::kHelpScreen) != nullptr) return;
  parent->addChild(AssistLayer::create(), zorders::kMainOverlay, tags::kHelpScreen);
}

// The settings replace the menu instead of covering it. The removal stands last because it can
// destroy this object.
void MenuLayer::onSettingClick(engine::Ref* /*sender*/) {
  Music::playClickMenuEffect();
  engine::Node* parent = getParent();
  if (parent == nullptr) return;
  parent->addChild(SettingLayer::create(), zorders::kMainOverlay, tags::kSettingsScreen);
  removeFromParentAndCleanup(true);
}

void MenuLayer::setMenuEnabled(bool enabled) {
  if (auto* menu = dynamic_cast<engine::Menu*>(getChildByTag(kMenuTag))) menu->setEnabled(enabled);
}

// Reports false when no menu was built, the same as for one switched off.
bool MenuLayer::isMenuEnabled() const {
  const auto* menu = dynamic_cast<const engine::Menu*>(getChildByTag(kMenuTag));
  return menu != nullptr && menu->isEnabled();
}

// Closes one screen per press. The quit question heads the list, so a second press on it takes it
// away again rather than adding another.
void MenuLayer::keyBackClicked() {
  engine::Node* parent = getParent();
  if (parent == nullptr) return;
  // The screens the menu opened sit over it, so the back key closes them
  // first, the quit question last of all.
  for (int tag : {tags::kQuitDialog, tags::kAchievementScreen, tags::kHelpScreen}) {
    if (parent->getChildByTag(tag) != nullptr) {
      parent->removeChildByTag(tag);
      return;
    }
  }
  // Kept out of the loop because closing the rank list takes more than removing it: the rank state
  // is reset and the buttons that onRankingListClick switched off come back on.
  if (parent->getChildByTag(tags::kRankList) != nullptr) {
    GameState::sharedGameState()->resetRank();
    parent->removeChildByTag(tags::kRankList);
    setMenuEnabled(true);
    return;
  }
  parent->addChild(ExitLayer::create(), kQuitDialogZ, tags::kQuitDialog);
}
