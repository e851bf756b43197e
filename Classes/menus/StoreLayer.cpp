/*
 * Builds the store's frame from the layout entries and shows one of two children in it, the bag or
 * the bank, which showTab swaps under separate tags. The money balance comes from a request whose
 * callback only leaves a code in m_getUserMoneyState; a scheduled poll picks the code up and
 * changes the label. Closing refreshes the HUD and the board through StoreBoardLink before the
 * layer removes itself, so the layer needs the game scene as its parent for those refreshes to
 * have an effect.
 */
#include "menus/StoreLayer.h"

#include <string>

#include "engine/ActionMove.h"
#include "engine/LabelTTF.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/base/Create.h"
#include "engine/base/EventLine.h"
#include "menus/BankLayer.h"
#include "menus/StoreBoardLink.h"
#include "menus/StoreSliderLayer.h"
#include "net/ErrorState.h"
#include "rules/GameState.h"
#include "rules/SingleLevelState.h"
#include "toolkit/LayoutManager.h"
#include "toolkit/Music.h"
#include "toolkit/NodeTags.h"

namespace {

constexpr int kEntryCount = 51;
constexpr int kCaptionCount = 15;
constexpr int kDescriptionPieces = 31;
constexpr int kDescriptionText = 99;
const engine::Color3B kDescriptionColor(70, 45, 20);
constexpr int kTutorialLevel = 0;
constexpr float kRowHeight = 112.0f;
constexpr float kPageMove = 336.0f;
constexpr float kPageSeconds = 0.1f;
constexpr float kPollSeconds = 0.1f;
constexpr std::uint8_t kShadeOpacity = 100;
const engine::Color3B kYellow(255, 255, 0);

// Gives null for fewer than 51 entries too, so a caller with a non-null result can index 0 to 50
// without further checks.
const IniConf* layout() {
  int count = 0;
  const IniConf* entries = GameInfo::shareGameInfo()->getLayout("ui_02.ini", "81", &count);
  return count >= kEntryCount ? entries : nullptr;
}

LayoutManager* mapper() { return LayoutManager::sharedLayoutManager(); }

// A missing frame gives null and adds nothing, so a caller that goes on to use the sprite has to
// test it first.
engine::Sprite* sprite(const char* frame, float x, float y, engine::Node* parent, int z) {
  engine::Sprite* s = engine::Sprite::createWithSpriteFrameName(frame);
  if (s == nullptr) return nullptr;
  s->setPosition(mapper()->toRealPosition(x, y));
  parent->addChild(s, z);
  return s;
}

// Money and gold both get the tag kMoneyTag, so a lookup by tag can't tell them apart; m_money and
// m_gold have to keep the returned pointers.
engine::LabelTTF* yellowNumber(int value, float x, float y, engine::Node* parent) {
  engine::LabelTTF* label = engine::LabelTTF::create(std::to_string(value), "", 25.0f);
  if (label == nullptr) return nullptr;
  label->setColor(kYellow);
  label->setPosition(mapper()->toRealPosition(x, y));
  parent->addChild(label, 5, StoreLayer::kMoneyTag);
  return label;
}


}  // namespace

StoreLayer* StoreLayer::create() { return engine::create<StoreLayer>(); }

bool StoreLayer::init() {
  if (!BasicLayer::init()) return false;
  const IniConf* entries = layout();
  if (entries != nullptr) setBackground(entries[0].image.c_str(), entries[0].pos);
  if (StoreSliderLayer* bag = StoreSliderLayer::create()) addChild(bag, 1, kListTag);
  sprite("q44.png", 145.0f, 352.0f, this, 2);
  sprite("q45.png", 756.0f, 374.0f, this, 2);
  sprite("q46.png", 724.0f, 67.0f, this, 2);
  sprite("q47.png", 152.0f, 27.0f, this, 2);
  // The tutorial keeps the player on the list.
  if (SingleLevelState::sharedSingleLevel()->getCurrentLevel() == kTutorialLevel) setMenuEnabled(false);
  updateUserMoney();
  setOpacity(kShadeOpacity);
  return true;
}

void StoreLayer::initSprites() {
  const IniConf* entries = layout();
  if (entries == nullptr) return;
  int count = 0;
  if (const IniConf* captions = GameInfo::shareGameInfo()->getLayout("ui_wz.ini", "81", &count);
      captions != nullptr && count >= kCaptionCount) {
    const int tabs[] = {0, 1};
    addSprites(captions, tabs, 2);
  }
  const int frame[] = {43, 44, 45};
  addTextFieldBackground(entries, frame, kDescriptionPieces);
  // Centres the text between entries 43 and 44: with these at 100 and 300 it would sit at 200.
  const float x = (entries[43].pos.x + entries[44].pos.x) / 2.0f;
  if (engine::LabelTTF* line =
          engine::LabelTTF::create(GameInfo::shareGameInfo()->getText(kDescriptionText), "", 20.0f)) {
    line->setPosition(mapper()->toRealPosition(x, entries[43].pos.y));
    // Dark on the pale frame, where white would not be read.
    line->setColor(kDescriptionColor);
    addChild(line, 4, kDescriptionTag);
  }
  const PlayerState* player = GameState::sharedGameState()->getPlayerState();
  sprite("q08.png", 410.0f, 440.0f, this, 4);
  // With the anchor at its lower left corner, the plate extends right and up from the given point
  // instead of being centred on it.
  if (engine::Sprite* plate = sprite("k05.png", 410.0f, 415.0f, this, 3)) plate->setAnchorPoint(engine::Point(0, 0));
  // The balance known so far is shown at once, and onGetUserMoneyState replaces it when the server
  // has answered.
  m_money = yellowNumber(player->getMoney(), 495.0f, 430.0f, this);
  sprite("q01.png", 590.0f, 440.0f, this, 4);
  if (engine::Sprite* plate = sprite("k05.png", 590.0f, 415.0f, this, 3)) plate->setAnchorPoint(engine::Point(0, 0));
  m_gold = yellowNumber(player->getGold(), 675.0f, 430.0f, this);
}

void StoreLayer::initMenu() {
  const IniConf* e = layout();
  if (e == nullptr) return;
  std::vector<engine::MenuItem*> items;
  // Skips a button that could not be made, so the menu gets no null item and the other buttons
  // still work. The tag is what menuChild finds the button by later.
  auto add = [&items](engine::MenuItemSprite* item, int tag) {
    if (item == nullptr) return;
    item->setTag(tag);
    items.push_back(item);
  };
  add(createMenuItem(e[1].image.c_str(), e[1].pos, engine::memberCallback<&StoreLayer::onCloseClick>(), false, 1, 1),
      0);
  // Both page buttons use the picture of entry 3; entry 2 gives only the position of this one.
  add(createMenuItem(e[3].image.c_str(), e[2].pos, engine::memberCallback<&StoreLayer::onPreClick>(), false, 1, 1),
      kPageUpTag);
  add(createMenuItem(e[3].image.c_str(), e[3].pos, engine::memberCallback<&StoreLayer::onNextClick>(), true, 1, 1),
      kPageDownTag);
  add(createMenuItem(e[4].image.c_str(), e[4].pos, engine::memberCallback<&StoreLayer::onBagClick>(), false, 1, 1),
      kBagTabTag);
  add(createMenuItem(e[5].image.c_str(), e[5].pos, engine::memberCallback<&StoreLayer::onBankClick>(), false, 1, 1),
      kBankTabTag);
  engine::Menu* menu = engine::Menu::createWithArray(items);
  if (menu == nullptr) return;
  menu->setPosition(engine::Point(0.0f, 0.0f));
  addChild(menu, zorders::kScreenMenu, kMenuTag);
}

// The buttons are children of the menu and not of this layer, so the lookup takes two steps. The
// result is null when either step finds nothing.
engine::Node* StoreLayer::menuChild(int tag) const {
  engine::Node* menu = getChildByTag(kMenuTag);
  return menu == nullptr ? nullptr : menu->getChildByTag(tag);
}

// Tag 0 is the one initMenu gives the close button.
engine::MenuItem* StoreLayer::closeButton() { return dynamic_cast<engine::MenuItem*>(menuChild(0)); }

StoreSliderLayer* StoreLayer::list() const { return dynamic_cast<StoreSliderLayer*>(getChildByTag(kListTag)); }

void StoreLayer::setDescription(const std::string& text) {
  if (auto* line = dynamic_cast<engine::LabelTTF*>(getChildByTag(kDescriptionTag))) line->setString(text);
}

std::string StoreLayer::description() const {
  auto* line = dynamic_cast<engine::LabelTTF*>(getChildByTag(kDescriptionTag));
  return line == nullptr ? std::string() : line->getString();
}

// Can be called again while an earlier poll runs: the old schedule is dropped first, so one poll
// is active at a time. The state is reset before the request goes out, since a reset afterwards
// could wipe out an early answer. If the request can't start, the label keeps its number.
void StoreLayer::updateUserMoney() {
  m_getUserMoneyState = ErrorState::kNoResult;
  const std::string playerId = GameState::sharedGameState()->getPlayerState()->getPlayerId();
  if (!GameState::sharedGameState()->doGetUserMoney(playerId, this,
                                                    engine::memberCallback<&StoreLayer::onGetUserMoneyCallback>())) {
    return;
  }
  unschedule(engine::memberCallback<&StoreLayer::onGetUserMoneyState>());
  schedule(engine::memberCallback<&StoreLayer::onGetUserMoneyState>(), kPollSeconds);
}

// Leaves a code, 0 for success and 4 for anything else including a null state, and touches no
// label. The atomic field lets it run on a different thread from the poll.
void StoreLayer::onGetUserMoneyCallback(ErrorState* state) {
  m_getUserMoneyState = state != nullptr && state->getErrorCode() == ErrorState::kSuccess ? 0 : 4;
}

// Returns until a result is there, then stops itself and clears the state before acting, so one
// answer is handled once. On failure the old number stays. The amount is read from the player
// state, as the callback passes none on.
void StoreLayer::onGetUserMoneyState(float /*dt*/) {
  const int result = m_getUserMoneyState.load();
  if (result == ErrorState::kNoResult) return;
  unschedule(engine::memberCallback<&StoreLayer::onGetUserMoneyState>());
  m_getUserMoneyState = ErrorState::kNoResult;
  if (result != 0 || m_money == nullptr) return;
  const int money = GameState::sharedGameState()->getPlayerState()->getMoney();
  m_money->setString(std::to_string(money));
  // A driving program learns the wallet the server reported.
  if (engine::EventLine::hasSink()) engine::EventLine("wallet").field("money", money).send();
}

// Covers this layer's own menu alone; the bag's items have menus of their own and still react.
// keyBackClicked reads the same flag.
void StoreLayer::setMenuEnabled(bool enabled) {
  if (auto* menu = dynamic_cast<engine::Menu*>(getChildByTag(kMenuTag))) menu->setEnabled(enabled);
}

// Pages back by three rows of 112, snapped to a whole row. At y 500, `a` is 4 and the target 448 -
// 336 = 112; at y 300, `a` is 2 and the target is 0, so the result does not go below the start.
void StoreLayer::onPreClick(engine::Ref* /*sender*/) {
  StoreSliderLayer* bag = list();
  if (bag == nullptr) return;
  const int a = static_cast<int>(bag->getPositionY() / kRowHeight);
  const float to = a > 2 ? kRowHeight * static_cast<float>(a) - kPageMove : 0.0f;
  bag->runAction(engine::MoveTo::create(kPageSeconds, engine::Point(bag->getPositionX(), to)));
}

// Pages forward by three rows: at y 250, `a` is 2 and the target 224 + 336 = 560. From row 3 on it
// goes straight to kUpperLimit.
void StoreLayer::onNextClick(engine::Ref* /*sender*/) {
  StoreSliderLayer* bag = list();
  if (bag == nullptr) return;
  const int a = static_cast<int>(bag->getPositionY() / kRowHeight);
  const float to = a > 2 ? StoreSliderLayer::kUpperLimit : kRowHeight * static_cast<float>(a) + kPageMove;
  bag->runAction(engine::MoveTo::create(kPageSeconds, engine::Point(bag->getPositionX(), to)));
}

void StoreLayer::showTab(bool bag) {
  setButtonFrame(menuChild(kBagTabTag), bag ? "a08_02.png" : "a08.png");
  setButtonFrame(menuChild(kBankTabTag), bag ? "a08.png" : "a08_02.png");
  const int leaving = bag ? kBankTag : kListTag;
  // With the other tab's content absent there is nothing to swap, so a second press on the open
  // tab keeps its content and its scroll position.
  if (getChildByTag(leaving) == nullptr) return;
  removeChildByTag(leaving);
  // The page buttons move the bag, so they are hidden while the bank shows.
  for (int tag : {kPageUpTag, kPageDownTag}) {
    if (engine::Node* button = menuChild(tag)) button->setVisible(bag);
  }
  setDescription("");
  if (bag) {
    // Coming back to the bag builds a new one, which reads counts and ownership afresh.
    if (StoreSliderLayer* list = StoreSliderLayer::create()) addChild(list, 1, kListTag);
  } else {
    if (BankLayer* bank = BankLayer::create()) addChild(bank, 1, kBankTag);
  }
}

void StoreLayer::onBagClick(engine::Ref* /*sender*/) {
  Music::playClickMenuEffect();
  showTab(true);
}

void StoreLayer::onBankClick(engine::Ref* /*sender*/) {
  Music::playClickMenuEffect();
  showTab(false);
}

void StoreLayer::onCloseClick(engine::Ref* /*sender*/) {
  Music::playClickMenuEffect();
  // The parent has to be read before the layer removes itself, since the HUD and the board are
  // found through it. Removal comes last because it can release this object.
  engine::Node* gameScene = getParent();
  StoreBoardLink::refreshHud(gameScene);
  StoreBoardLink::refreshNextUnit(gameScene);
  removeFromParentAndCleanup(true);
}

void StoreLayer::keyBackClicked() {
  StoreSliderLayer* bag = list();
  if (bag != nullptr && bag->isPurchasing()) return;
  // The tutorial disables the menu, and the back key must not close what the close button can't.
  if (engine::Menu* menu = dynamic_cast<engine::Menu*>(getChildByTag(kMenuTag)); menu != nullptr && !menu->isEnabled()) {
    return;
  }
  onCloseClick(nullptr);
}
