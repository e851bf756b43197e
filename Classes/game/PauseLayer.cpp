/*
 * Builds the pause dialog from two layout tables, one for the background and buttons and one for
 * the captions, and answers its button taps. Music is switched in place and leaves the dialog
 * open. Help and achievements open as children of the dialog, while rank list and settings open
 * beside it in the game scene with the dialog's menu switched off until giveBackMenu turns it on
 * again. The main menu button resets the game state and changes the scene.
 */
#include "game/PauseLayer.h"

#include <vector>

#include "engine/Menu.h"
#include "engine/SpriteFrameCache.h"
#include "engine/base/Create.h"
#include "menus/AchievementLayer.h"
#include "menus/AssistLayer.h"
#include "menus/MenuLayer.h"
#include "menus/SettingLayer.h"
#include "menus/RanklistLayer.h"
#include "rules/GameState.h"
#include "toolkit/LayoutManager.h"
#include "toolkit/Music.h"
#include "toolkit/NodeTags.h"
#include "toolkit/SceneFlow.h"

namespace {

constexpr int kCaptionZ = 3;
constexpr int kMenuZ = 2;
constexpr int kAchievementZ = 5;
constexpr int kHelpZ = 20;
constexpr std::uint8_t kVeilOpacity = 100;
const engine::Point kClosePosition(776.0f, 456.0f);

const IniConf* buttons() { return GameInfo::shareGameInfo()->getLayout("ui_02.ini", "54"); }
const IniConf* captions() { return GameInfo::shareGameInfo()->getLayout("ui_wz.ini", "54"); }

}  // namespace

PauseLayer* PauseLayer::create() { return engine::create<PauseLayer>(); }

bool PauseLayer::init() {
  // Both tables must exist, because initSprites and initMenu index them without a test.
  if (buttons() == nullptr || captions() == nullptr || !BasicLayer::init()) return false;
  setBackground(buttons()[0].image.c_str(), buttons()[0].pos);
  setOpacity(kVeilOpacity);
  return true;
}

void PauseLayer::initSprites() {
  const IniConf* entries = captions();
  const bool musicOn = GameState::sharedGameState()->getMusicState();
  // At most one music caption is made, and its tag records whether music is on; onMusicClick
  // relies on that tag.
  if (engine::Sprite* music = engine::Sprite::createWithSpriteFrameName(musicOn ? "wc08.png" : "wc09.png")) {
    music->setPosition(LayoutManager::sharedLayoutManager()->toRealPosition(entries[1].pos));
    addChild(music, kCaptionZ, musicOn ? kMusicOnTag : kMusicOffTag);
  }
  // Entry 1 is left out because it is the music caption placed above; entry 6 only supplies that
  // caption's other picture.
  for (int index : {0, 2, 3, 4, 5}) {
    if (engine::Sprite* caption = createSprite(entries, index)) addChild(caption, kCaptionZ);
  }
}

void PauseLayer::initMenu() {
  const IniConf* entries = buttons();
  std::vector<engine::MenuItem*> items;
  // Drops items that could not be made, so the menu gets no null entry and one missing button does
  // not cost the others.
  auto add = [&items](engine::MenuItem* item) {
    if (item != nullptr) items.push_back(item);
    return item;
  };
  add(createMenuItem(entries, 1, engine::memberCallback<&PauseLayer::onMainMenuClick>()));
  add(createMenuItem(entries, 2, engine::memberCallback<&PauseLayer::onMusicClick>()));
  add(createMenuItem(entries, 3, engine::memberCallback<&PauseLayer::onRankListClick>()));
  add(createMenuItem(entries, 4, engine::memberCallback<&PauseLayer::onHelpClick>()));
  m_close = add(createMenuItem("a02.png", kClosePosition, engine::memberCallback<&PauseLayer::onCloseClick>(), false,
                               1.0f, 1.0f));
  add(createMenuItem(entries, 5, engine::memberCallback<&PauseLayer::onSettingsClick>()));
  add(createMenuItem(entries, 6, engine::memberCallback<&PauseLayer::onAchievementClick>()));
  engine::Menu* menu = engine::Menu::createWithArray(items);
  if (menu == nullptr) return;
  // The items carry their own positions, so the menu must sit at the origin or all buttons would
  // shift.
  menu->setPosition(engine::Point(0.0f, 0.0f));
  addChild(menu, kMenuZ, kMenuTag);
}

void PauseLayer::setMenuEnabled(bool enabled) {
  if (auto* menu = dynamic_cast<engine::Menu*>(getChildByTag(kMenuTag))) menu->setEnabled(enabled);
}

void PauseLayer::giveBackMenu(engine::Node* parent) {
  if (parent == nullptr) return;
  auto* pause = dynamic_cast<PauseLayer*>(parent);
  if (pause == nullptr) pause = dynamic_cast<PauseLayer*>(parent->getChildByTag(tags::kPauseDialog));
  if (pause != nullptr) pause->setMenuEnabled(true);
}

void PauseLayer::onCloseClick(engine::Ref* /*sender*/) {
  Music::playClickMenuEffect();
  removeFromParentAndCleanup(true);
}

void PauseLayer::onMainMenuClick(engine::Ref* /*sender*/) {
  Music::playClickMenuEffect();
  GameState* state = GameState::sharedGameState();
  state->setSaveState(false);
  // The reset comes before MenuLayer is created, so the main menu is built on the reset state.
  state->reset();
  SceneFlow::showMainScene(MenuLayer::create(), tags::kMainMenu);
}

void PauseLayer::onMusicClick(engine::Ref* /*sender*/) {
  Music::playClickMenuEffect();
  const IniConf* entries = captions();
  auto* on = static_cast<engine::Sprite*>(getChildByTag(kMusicOnTag));
  auto* off = static_cast<engine::Sprite*>(getChildByTag(kMusicOffTag));
  engine::SpriteFrameCache* cache = engine::SpriteFrameCache::sharedSpriteFrameCache();
  // The tag decides which way to flip. With music on, the child tagged 100 becomes 101 and takes
  // the picture of entry 6; the next tap finds 101 and goes back to 100 and entry 1. A missing
  // frame leaves the old picture, but the tag still changes.
  if (on != nullptr) {
    on->setTag(kMusicOffTag);
    if (engine::SpriteFrame* frame = cache->spriteFrameByName(entries[6].image)) on->setDisplayFrame(frame);
  } else if (off != nullptr) {
    off->setTag(kMusicOnTag);
    if (engine::SpriteFrame* frame = cache->spriteFrameByName(entries[1].image)) off->setDisplayFrame(frame);
  }
  Music::changeMusicState();
}

void PauseLayer::onRankListClick(engine::Ref* /*sender*/) {
  Music::playClickMenuEffect();
  engine::Node* gameScene = getParent();
  // This return must come before the menu is disabled: with no list opened, nothing would give the
  // buttons back.
  if (gameScene == nullptr) return;
  gameScene->addChild(RanklistLayer::create(), zorders::kOverPauseDialog, tags::kRankList);
  setMenuEnabled(false);
}

void PauseLayer::onSettingsClick(engine::Ref* /*sender*/) {
  Music::playClickMenuEffect();
  engine::Node* gameScene = getParent();
  if (gameScene == nullptr) return;
  gameScene->addChild(SettingLayer::create(), zorders::kOverPauseDialog, tags::kSettingsScreen);
  setMenuEnabled(false);
}

void PauseLayer::onAchievementClick(engine::Ref* /*sender*/) {
  Music::playClickMenuEffect();
  // This handler does not disable the menu, so the tag test is what keeps a second tap from adding
  // another copy.
  if (getChildByTag(tags::kAchievementScreen) != nullptr) return;
  addChild(AchievementLayer::create(), kAchievementZ, tags::kAchievementScreen);
}

void PauseLayer::onHelpClick(engine::Ref* /*sender*/) {
  Music::playClickMenuEffect();
  if (getChildByTag(tags::kHelpScreen) != nullptr) return;
  addChild(AssistLayer::create(), kHelpZ, tags::kHelpScreen);
}
