/*
 * Shows the help pages, one picture and one text at a time, and offers to replay the tutorial. The
 * picture and the label are created once for page 0 and found again by tag; the paging handlers
 * move m_page within its bounds, update the arrows and then have both nodes refreshed. The replay
 * button leaves its request in the user record and switches to the game scene, while closing
 * returns control to the parent.
 */
#include "menus/AssistLayer.h"

#include <cstdint>
#include <cstdio>
#include <vector>

#include "engine/LabelTTF.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/base/Create.h"
#include "game/PauseLayer.h"
#include "menus/PageArrows.h"
#include "persist/UserRecord.h"
#include "persist/sgpgz.h"
#include "rules/GameState.h"
#include "toolkit/LayoutManager.h"
#include "toolkit/Music.h"
#include "toolkit/NodeTags.h"
#include "toolkit/SceneFlow.h"

namespace {

constexpr int kEntryCount = 5;
constexpr int kCloseEntry = 1;
constexpr int kPageUpEntry = 2;
constexpr int kPageDownEntry = 3;
constexpr int kPictureEntry = 4;
// Page n uses text 12 + n, so the page texts must be consecutive in the language table.
constexpr int kFirstPageText = 12;
constexpr int kChinese = 1;
constexpr float kTextSize = 20.0f;
constexpr float kTextBelowPicture = 180.0f;
constexpr std::uint8_t kShadeOpacity = 100;
constexpr int kTutorialRequested = 1;
constexpr const char* kReplayCaption = "wb26.png";
constexpr const char* kReplayButton = "a01.png";
constexpr float kReplayScale = 0.6f;
const engine::Point kReplayButtonAt(594.0f, 453.0f);

// Null unless all five entries are present; the entry constants above are valid indexes only after
// that check.
const IniConf* layout() {
  int count = 0;
  const IniConf* entries = GameInfo::shareGameInfo()->getLayout("ui_02.ini", "120", &count);
  return count >= kEntryCount ? entries : nullptr;
}

// Page 0 gives Assist01.png. The zero is fixed in the format, so names keep two digits only up to
// page 8.
std::string pagePicture(int page) {
  char name[32];
  std::snprintf(name, sizeof name, "Assist0%d.png", page + 1);
  return name;
}

const PageArrows::Tags kArrows{AssistLayer::kPageUpFirst, AssistLayer::kPageUp, AssistLayer::kPageDownLast,
                                AssistLayer::kPageDown};

}  // namespace

AssistLayer* AssistLayer::create() { return engine::create<AssistLayer>(); }

bool AssistLayer::init() {
  if (!BasicLayer::init()) return false;
  setOpacity(kShadeOpacity);
  return true;
}

void AssistLayer::initSprites() {
  const IniConf* entries = layout();
  if (entries == nullptr) return;
  setBackground(entries[0].image.c_str(), entries[0].pos);
  // Called only once the layout is known to be there, because initAssistInterface() reads the
  // picture entry without checking.
  initAssistInterface();
}

// Adds the replay button's caption, the first page's picture and its text. Each is optional: if
// one cannot be created, the others still appear.
void AssistLayer::initAssistInterface() {
  const IniConf* entries = layout();
  LayoutManager* mapper = LayoutManager::sharedLayoutManager();
  if (engine::Sprite* caption = engine::Sprite::createWithSpriteFrameName(kReplayCaption)) {
    // On the replay button, as our button picture centres its caption.
    caption->setPosition(mapper->toRealPosition(kReplayButtonAt));
    addChild(caption, zorders::kScreenSprites);
  }
  const engine::Point at = entries[kPictureEntry].pos;
  if (engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName(pagePicture(0))) {
    picture->setPosition(mapper->toRealPosition(at));
    addChild(picture, zorders::kScreenSprites, kPictureTag);
  }
  const bool chinese = GameInfo::shareGameInfo()->getLanguage() == kChinese;
  // The width is where the text wraps, 420 units for Chinese and 580 for other languages.
  const engine::Size box(chinese ? 420.0f : 580.0f, 100.0f);
  if (engine::LabelTTF* text = engine::LabelTTF::create(GameInfo::shareGameInfo()->getText(kFirstPageText), "",
                                                        kTextSize, box, engine::TextHAlignment::Center)) {
    text->setColor(engine::Color3B(0, 0, 0));
    // The text hangs from the picture's layout position, at the same x and 180 units lower, so
    // moving the picture entry moves both.
    text->setPosition(mapper->toRealPosition(at.x, at.y - kTextBelowPicture));
    addChild(text, zorders::kScreenSprites, kTextTag);
  }
}

void AssistLayer::initMenu() {
  const IniConf* entries = layout();
  if (entries == nullptr) return;
  std::vector<engine::MenuItem*> items;
  // Leaves out items that could not be created. The tags must differ from those in kArrows, as the
  // arrows share this menu.
  auto add = [&items](engine::MenuItemSprite* item, int tag, bool visible) {
    if (item == nullptr) return;
    item->setTag(tag);
    item->setVisible(visible);
    items.push_back(item);
  };
  add(createMenuItem(entries, kCloseEntry, engine::memberCallback<&AssistLayer::onCloseClick>()), 0, true);
  PageArrows::add(*this, entries[kPageUpEntry], entries[kPageDownEntry],
                  engine::memberCallback<&AssistLayer::onPreClick>(),
                  engine::memberCallback<&AssistLayer::onNextClick>(), kArrows, items);
  // The button has no layout entry; it uses the fixed point its caption is also placed at, so the
  // two stay together.
  add(createMenuItem(kReplayButton, kReplayButtonAt,
                     engine::memberCallback<&AssistLayer::onTutorialClick>(), false, kReplayScale, kReplayScale),
      1, true);
  engine::Menu* menu = engine::Menu::createWithArray(items);
  if (menu == nullptr) return;
  menu->setPosition(engine::Point(0.0f, 0.0f));
  addChild(menu, zorders::kScreenMenu, kMenuTag);
}

// Picture and text are updated independently: if the page's frame is not cached, the old picture
// stays while the text still changes.
void AssistLayer::showPage() {
  auto* picture = dynamic_cast<engine::Sprite*>(getChildByTag(kPictureTag));
  engine::SpriteFrame* frame = engine::SpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(pagePicture(m_page));
  if (picture != nullptr && frame != nullptr) picture->setDisplayFrame(frame);
  if (auto* text = dynamic_cast<engine::LabelTTF*>(getChildByTag(kTextTag))) {
    text->setString(GameInfo::shareGameInfo()->getText(kFirstPageText + m_page));
  }
}

// At the last page only the sound plays. Otherwise m_page is raised first, since both the arrows
// and showPage() work from the new value.
void AssistLayer::onNextClick(engine::Ref* /*sender*/) {
  Music::playClickMenuEffect();
  if (m_page >= kPageCount - 1) return;
  ++m_page;
  PageArrows::pagedTo(getChildByTag(kMenuTag), m_page, kPageCount, true, kArrows);
  showPage();
}

void AssistLayer::onPreClick(engine::Ref* /*sender*/) {
  Music::playClickMenuEffect();
  // Keeps m_page from falling below 0, which would ask for a picture and a text before the first.
  if (m_page <= 0) return;
  --m_page;
  PageArrows::pagedTo(getChildByTag(kMenuTag), m_page, kPageCount, false, kArrows);
  showPage();
}

// The scene switch takes no argument, so the request travels through the record. It is written,
// and the save state cleared, before the game scene is shown.
void AssistLayer::onTutorialClick(engine::Ref* /*sender*/) {
  Music::playClickMenuEffect();
  GameState::sharedGameState()->setSaveState(false);
  sgpgz::AlterData(UserRecord::kKey, UserRecord::kIntroStage, kTutorialRequested);
  SceneFlow::showGameScene();
}

void AssistLayer::onCloseClick(engine::Ref* /*sender*/) {
  Music::playClickMenuEffect();
  // Fetched first, because after the removal this layer has no parent and may no longer exist.
  engine::Node* parent = getParent();
  removeFromParentAndCleanup(true);
  // Opened from a level's pause dialog, the dialog gets its buttons back.
  PauseLayer::giveBackMenu(parent);
}

// Looks up tag 0, given to the close item in initMenu(); null if the menu or the item is absent.
engine::MenuItem* AssistLayer::closeButton() {
  engine::Node* menu = getChildByTag(kMenuTag);
  return menu == nullptr ? nullptr : dynamic_cast<engine::MenuItem*>(menu->getChildByTag(0));
}
