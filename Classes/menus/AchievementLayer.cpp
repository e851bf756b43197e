/*
 * Shows the achievement pages by building one set of line nodes and refilling it on each page
 * change. Building puts sprites and empty labels under tags made of a base plus the line number;
 * filling finds them again by tag and sets icon, title, progress and medals for the unit that
 * m_page and the line select. Progress comes from GameState, thresholds and names from GameInfo,
 * positions from a layout section. The paging handlers must change m_page before they refill,
 * because filling reads it.
 */
#include "menus/AchievementLayer.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/LabelTTF.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/base/Create.h"
#include "game/PauseLayer.h"
#include "menus/PageArrows.h"
#include "rules/GameState.h"
#include "toolkit/LayoutManager.h"
#include "toolkit/Music.h"
#include "toolkit/NodeTags.h"

namespace {

constexpr int kUnits[AchievementLayer::kPageCount][AchievementLayer::kLinesPerPage] = {
    {12, 13, 14, 15}, {16, 17, 18, 19}, {22, 23, 24, 25}};
// Entry 0 is the background; line i owns entries 1 + 5 * i to 5 + 5 * i, in the order line
// background, icon, third, second and first medal. Four lines end at entry 20, which is why the
// close button is 21.
constexpr int kEntriesPerLine = 5;
constexpr int kCloseEntry = 21;
constexpr int kPageUpEntry = 22;
constexpr int kPageDownEntry = 23;
constexpr int kEntryCount = 24;
constexpr int kMissingText = 10;
constexpr int kAllEarnedText = 11;
constexpr std::uint8_t kShadeOpacity = 100;
constexpr const char* kNoMedalFrame = "q28.png";
const engine::Color3B kBlack(0, 0, 0);
const engine::Color3B kProgressColor(255, 241, 0);

// Gives null unless all 24 entries are there, so a caller that has checked the pointer can use any
// index up to kPageDownEntry.
const IniConf* layout() {
  int count = 0;
  const IniConf* entries = GameInfo::shareGameInfo()->getLayout("ui_02.ini", "90", &count);
  return count >= kEntryCount ? entries : nullptr;
}

LayoutManager* mapper() { return LayoutManager::sharedLayoutManager(); }

// The fraction is cut off in design units, before the mapping to real positions: 100.5 + 50
// becomes 150.
engine::Point offsetWhole(const engine::Point& p, float dx, float dy) {
  return mapper()->toRealPosition(static_cast<float>(static_cast<int>(p.x + dx)),
                                  static_cast<float>(static_cast<int>(p.y + dy)));
}

// Two picture series with different offsets: unit 12 gives unit1_02.png, unit 22 gives
// unit3_02.png.
std::string iconFrame(int unit) {
  char name[32];
  if (unit >= 22) {
    std::snprintf(name, sizeof name, "unit3_%02d.png", unit - 20);
  } else {
    std::snprintf(name, sizeof name, "unit1_%02d.png", unit - 10);
  }
  return name;
}

// A unit with no count yet has progress 0; find() leaves the map without a new entry.
int progressOf(int unit) {
  const auto& counts = GameState::sharedGameState()->getAchievementState();
  auto found = counts.find(static_cast<UnitType>(unit));
  return found == counts.end() ? 0 : found->second;
}

// Null for a unit without thresholds, which callers have to check.
const AchievementLevel* thresholdsOf(int unit) {
  const auto& need = GameInfo::shareGameInfo()->getAchievementInfo().need;
  auto found = need.find(static_cast<UnitType>(unit));
  return found == need.end() ? nullptr : &found->second;
}

// If the node is absent or no sprite, or the frame is not cached, the old picture stays.
void showFrame(engine::Node* node, const std::string& frameName) {
  auto* sprite = dynamic_cast<engine::Sprite*>(node);
  engine::SpriteFrame* frame = engine::SpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frameName);
  if (sprite != nullptr && frame != nullptr) sprite->setDisplayFrame(frame);
}

const PageArrows::Tags kArrows{AchievementLayer::kPageUpFirst, AchievementLayer::kPageUp,
                                AchievementLayer::kPageDownLast, AchievementLayer::kPageDown};

}  // namespace

AchievementLayer* AchievementLayer::create() { return engine::create<AchievementLayer>(); }

// The lines are added only after the base class has initialised, since they become children of
// this layer.
bool AchievementLayer::init() {
  if (!BasicLayer::init()) return false;
  setOpacity(kShadeOpacity);
  initAchievementLines();
  return true;
}

// Returns 0, which is no unit in the table, for a page or line out of range.
int AchievementLayer::unitOnLine(int page, int line) {
  if (page < 0 || page >= kPageCount || line < 0 || line >= kLinesPerPage) return 0;
  return kUnits[page][line];
}

// Counts thresholds from the lowest up and stops at the first one not reached, so they must be in
// ascending order. Reaching one exactly earns its medal: with 10, 50 and 100, a progress of 50
// gives 2.
int AchievementLayer::medalsFor(int unit, int progress) {
  const AchievementLevel* need = thresholdsOf(unit);
  if (need == nullptr) return 0;
  int medals = 0;
  while (medals < 3 && progress >= need->level[medals]) ++medals;
  return medals;
}

std::string AchievementLayer::progressText(int unit, int progress) {
  const GameInfo* info = GameInfo::shareGameInfo();
  const int medals = medalsFor(unit, progress);
  // This has to come before level[medals] is read, because the thresholds used are 0 to 2 and
  // index 3 would lie past them.
  if (medals == 3) return info->getText(kAllEarnedText);
  const AchievementLevel* need = thresholdsOf(unit);
  // The medal count is also the index of the next threshold: with 10, 50 and 100 and a progress of
  // 30, one medal is earned, level[1] is 50 and the text ends in 20.
  const int next = need == nullptr ? 0 : need->level[medals];
  return info->getText(kMissingText) + std::to_string(next - progress);
}

void AchievementLayer::initSprites() {
  const IniConf* entries = layout();
  if (entries == nullptr) return;
  setBackground(entries[0].image.c_str(), entries[0].pos);
  int count = 0;
  if (const IniConf* captions = GameInfo::shareGameInfo()->getLayout("ui_wz.ini", "90", &count)) {
    const int caption = 0;
    if (count > 0) addSprites(captions, &caption, 1);
  }
}

void AchievementLayer::initMenu() {
  const IniConf* entries = layout();
  if (entries == nullptr) return;
  std::vector<engine::MenuItem*> items;
  // Items that could not be created are left out, so the menu is still built from the rest.
  auto add = [&items](engine::MenuItemSprite* item, int tag, bool visible) {
    if (item == nullptr) return;
    item->setTag(tag);
    item->setVisible(visible);
    items.push_back(item);
  };
  // Tag 0 is how closeButton() finds this item again.
  add(createMenuItem(entries, kCloseEntry, engine::memberCallback<&AchievementLayer::onCloseClick>()), 0, true);
  PageArrows::add(*this, entries[kPageUpEntry], entries[kPageDownEntry],
                  engine::memberCallback<&AchievementLayer::onPreClick>(),
                  engine::memberCallback<&AchievementLayer::onNextClick>(), kArrows, items);
  engine::Menu* menu = engine::Menu::createWithArray(items);
  if (menu == nullptr) return;
  menu->setPosition(engine::Point(0.0f, 0.0f));
  addChild(menu, zorders::kScreenMenu, kMenuTag);
}

// Builds every line before filling any. The layout check here also covers buildLine(), which uses
// the entries without a check of its own.
void AchievementLayer::initAchievementLines() {
  if (layout() == nullptr) return;
  for (int line = 0; line < kLinesPerPage; ++line) buildLine(line);
  fillLine(0);
  for (int line = 1; line < kLinesPerPage; ++line) fillLine(line);
}

void AchievementLayer::buildLine(int line) {
  const IniConf* e = layout();
  const int base = kEntriesPerLine * line;
  if (engine::Sprite* background = engine::Sprite::createWithSpriteFrameName(e[1].image)) {
    background->setPosition(mapper()->toRealPosition(e[1 + base].pos));
    if (line == 0) m_lineColor = background->getColor();
    if (line % 2 == 1) {
      // 70 % of each channel, cut to a whole number: 255 becomes 178.
      background->setColor(engine::Color3B(static_cast<std::uint8_t>(m_lineColor.r * 0.7f),
                                           static_cast<std::uint8_t>(m_lineColor.g * 0.7f),
                                           static_cast<std::uint8_t>(m_lineColor.b * 0.7f)));
    }
    addChild(background, 3);
  }
  const engine::Point iconAt = e[2 + base].pos;
  if (engine::Sprite* frame = engine::Sprite::createWithSpriteFrameName(e[2].image)) {
    frame->setPosition(mapper()->toRealPosition(iconAt));
    addChild(frame, 3);
  }
  if (engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(iconFrame(unitOnLine(0, line)))) {
    icon->setPosition(mapper()->toRealPosition(iconAt));
    addChild(icon, 4, kIconTag + line);
  }
  if (engine::LabelTTF* title = engine::LabelTTF::create("", "", 22.0f)) {
    title->setColor(kBlack);
    // Anchored at the left edge, so the text starts at the same x whatever its length; the
    // progress label below does the same.
    title->setAnchorPoint(engine::Point(0.0f, 0.5f));
    title->setPosition(offsetWhole(iconAt, 50.0f, 25.0f));
    addChild(title, 5, kTitleTag + line);
  }
  if (engine::LabelTTF* progress = engine::LabelTTF::create("", "", 15.0f)) {
    progress->setColor(kProgressColor);
    progress->setAnchorPoint(engine::Point(0.0f, 0.5f));
    progress->setPosition(offsetWhole(iconAt, 50.0f, -15.0f));
    addChild(progress, 5, kProgressTag + line);
  }
  const int medalEntries[3] = {5 + base, 4 + base, 3 + base};
  const int medalTags[3] = {kFirstMedalTag, kSecondMedalTag, kThirdMedalTag};
  for (int m = 0; m < 3; ++m) {
    if (engine::Sprite* medal = engine::Sprite::createWithSpriteFrameName(kNoMedalFrame)) {
      medal->setPosition(mapper()->toRealPosition(e[medalEntries[m]].pos));
      addChild(medal, 3, medalTags[m] + line);
    }
  }
}

// Rewrites the whole line for the unit on the current page. The nodes are reused, so each value is
// set even when it is empty or unearned; otherwise the page before would show through.
void AchievementLayer::fillLine(int line) {
  const IniConf* e = layout();
  if (e == nullptr) return;
  const int unit = unitOnLine(m_page, line);
  const int progress = progressOf(unit);
  const int medals = medalsFor(unit, progress);
  showFrame(getChildByTag(kIconTag + line), iconFrame(unit));
  const auto& names = GameInfo::shareGameInfo()->getAchievementInfo().names;
  auto name = names.find(static_cast<UnitType>(unit));
  if (auto* title = dynamic_cast<engine::LabelTTF*>(getChildByTag(kTitleTag + line))) {
    title->setString(name == names.end() ? std::string() : name->second);
  }
  if (auto* text = dynamic_cast<engine::LabelTTF*>(getChildByTag(kProgressTag + line))) {
    text->setString(progressText(unit, progress));
  }
  const int base = kEntriesPerLine * line;
  const int medalEntries[3] = {5 + base, 4 + base, 3 + base};
  const int medalTags[3] = {kFirstMedalTag, kSecondMedalTag, kThirdMedalTag};
  for (int m = 0; m < 3; ++m) {
    // With 2 medals, m = 0 and 1 get their earned pictures and m = 2 gets the empty one.
    showFrame(getChildByTag(medalTags[m] + line), medals > m ? e[medalEntries[m]].image : kNoMedalFrame);
  }
}

void AchievementLayer::changePage() {
  for (int line = 0; line < kLinesPerPage; ++line) fillLine(line);
}

engine::Node* AchievementLayer::menuChild(int tag) const {
  engine::Node* menu = getChildByTag(kMenuTag);
  return menu == nullptr ? nullptr : menu->getChildByTag(tag);
}

// The click sounds even on the last page, where nothing else happens.
void AchievementLayer::onNextClick(engine::Ref* /*sender*/) {
  Music::playClickMenuEffect();
  if (m_page >= kPageCount - 1) return;
  ++m_page;
  changePage();
  PageArrows::pagedTo(getChildByTag(kMenuTag), m_page, kPageCount, true, kArrows);
}

void AchievementLayer::onPreClick(engine::Ref* /*sender*/) {
  Music::playClickMenuEffect();
  if (m_page <= 0) return;
  --m_page;
  changePage();
  PageArrows::pagedTo(getChildByTag(kMenuTag), m_page, kPageCount, false, kArrows);
}

// Steps to just before the page and lets onNextClick() do the rest, including the sound and the
// arrows. For page 0, m_page is -1 for a moment, which passes the handler's upper bound check and
// becomes 0.
void AchievementLayer::setPage(int page) {
  if (page < 0 || page >= kPageCount) return;
  m_page = page - 1;
  onNextClick(nullptr);
}

void AchievementLayer::onCloseClick(engine::Ref* /*sender*/) {
  Music::playClickMenuEffect();
  // The parent is read before the removal, which detaches this layer and may destroy it; after
  // that only the local pointer is used.
  engine::Node* parent = getParent();
  removeFromParentAndCleanup(true);
  // Opened from a level's pause dialog, the dialog gets its buttons back.
  PauseLayer::giveBackMenu(parent);
}

// Null when the menu was not built or holds no item with tag 0.
engine::MenuItem* AchievementLayer::closeButton() {
  engine::Node* close = menuChild(0);
  return dynamic_cast<engine::MenuItem*>(close);
}
