/*
 * Lays the items out in two columns and handles touches, purchases and the use of owned items. An
 * item's widgets carry a tag of base plus item number, which leads from a pressed button to the
 * item and back to its other widgets. In the item data `coin` is the price in gold and `gold` the
 * price in money, so onCoinClick pays with the player's gold while onGoldClick asks the server.
 * Server callbacks leave their result in a state field, and scheduled polls act on it. A delivered
 * prop closes the store; a newly owned item leaves it open.
 */
#include "menus/StoreSliderLayer.h"

#include <cstdio>
#include <string>
#include <vector>

#include "engine/LabelTTF.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "game/GameAnimation.h"
#include "game/GameSceneAnimationLayer.h"
#include "menus/StoreBoardLink.h"
#include "menus/StoreLayer.h"
#include "net/ErrorState.h"
#include "persist/LevelRecord.h"
#include "persist/UserRecord.h"
#include "persist/sgpgz.h"
#include "rules/GameState.h"
#include "rules/SingleLevelState.h"
#include "toolkit/LayoutManager.h"
#include "toolkit/Music.h"
#include "toolkit/NodeTags.h"
#include "toolkit/TipsLayer.h"
#include "toolkit/WaittingLayer.h"

namespace {

constexpr int kEntryCount = 51;
constexpr int kCaptionCount = 15;
constexpr float kColumnStep = 306.0f;
constexpr float kRowStep = 112.0f;
constexpr float kMoneyRowLift = 20.0f;
constexpr int kTutorialLevel = 0;
// Items from here on are bought once and kept; those below are props that take effect at purchase.
constexpr int kFirstOwnedItem = 10;
constexpr int kGeneralLookItem = 16;
constexpr int kTaoistLookItem = 17;
constexpr int kNotEnoughMoney = 16;
constexpr int kFailure = 4;
constexpr int kNotEnoughGoldText = 74;
constexpr int kNotEnoughMoneyText = 90;
constexpr int kPurchaseFailedText = 96;
constexpr int kMessageZ = 10;
constexpr int kSpinnerZ = 10;
constexpr float kPollSeconds = 0.1f;
/// The items counted per level, in the order of their record fields.
constexpr int kCountedItems[LevelRecord::kAllowanceCount] = {2, 3, 5, 6, 7, 8};
/// The block style of each scene 1 to 6.
constexpr int kSceneBlockStyle[7] = {0, 1, 4, 1, 1, 3, 2};
const engine::Color3B kYellow(255, 255, 0);
const engine::Color3B kSelected(255, 0, 0);
const engine::Color3B kUnselected(255, 255, 255);
const engine::Color3B kSpentOut(77, 77, 77);
const engine::Color3B kItemName(70, 45, 20);

LayoutManager* mapper() { return LayoutManager::sharedLayoutManager(); }

// Gives an item's place among the counted ones, which is also the offset of its record field: item
// 5 gives 2, while item 4 is not counted and gives -1.
int countIndex(int item) {
  for (int j = 0; j < LevelRecord::kAllowanceCount; ++j) {
    if (kCountedItems[j] == item) return j;
  }
  return -1;
}

int currentLevel() { return SingleLevelState::sharedSingleLevel()->getCurrentLevel(); }

// A level with no stored count gets kStartAllowance. Reading writes nothing; the record changes
// when onCoinClick lowers the count.
int readCount(int j) {
  int count = LevelRecord::kStartAllowance;
  if (!sgpgz::GetIntByKey(LevelRecord::key(currentLevel()), LevelRecord::kFirstAllowance + j, count)) {
    return LevelRecord::kStartAllowance;
  }
  return count;
}

// The ownership flags begin at item 10, so item 12 reads flag 2. The first test keeps lower items
// from asking for a negative index.
bool owned(int item) {
  return item >= kFirstOwnedItem && GameInfo::shareGameInfo()->getSceneInfo(item - kFirstOwnedItem) == 1;
}

engine::LabelTTF* label(const std::string& text, float size, const engine::Point& at, engine::Node* parent, int z,
                        int tag) {
  engine::LabelTTF* l = engine::LabelTTF::create(text, "", size);
  if (l == nullptr) return nullptr;
  l->setPosition(mapper()->toRealPosition(at));
  parent->addChild(l, z, tag);
  return l;
}

engine::Sprite* picture(const std::string& frame, const engine::Point& at, engine::Node* parent, int z, int tag) {
  engine::Sprite* s = engine::Sprite::createWithSpriteFrameName(frame);
  if (s == nullptr) return nullptr;
  s->setPosition(mapper()->toRealPosition(at));
  parent->addChild(s, z, tag);
  return s;
}

}  // namespace

StoreSliderLayer* StoreSliderLayer::create() { return engine::create<StoreSliderLayer>(); }

bool StoreSliderLayer::init() {
  // Not swallowing: the touch that selects an item goes on to its buttons
  // and to the store.
  setSwallowsTouches(false);
  if (!KobScrollView::init(engine::Size(800.0f, 480.0f), kUpperLimit, touchpriority::kScreen - 1)) return false;
  setScissorArea(engine::Point(0.0f, 65.0f), engine::Point(800.0f, 405.0f));
  initItem();
  // Reset before the request, so that an early answer is not wiped out, and polled only if the
  // request went out. Until it succeeds, the cards show the prices of the game data.
  m_checkPropsInfoState = ErrorState::kNoResult;
  if (GameState::sharedGameState()->doCheckPropsInfo(
          this, engine::memberCallback<&StoreSliderLayer::onCheckPropsInfoCallback>())) {
    schedule(engine::memberCallback<&StoreSliderLayer::onCheckPropsInfoState>(), kPollSeconds);
  }
  return true;
}

// A missing or short layout leaves the list empty. Past these checks addItem can index `ui` up to
// 50 and `captions` up to 14.
void StoreSliderLayer::initItem() {
  int count = 0;
  const IniConf* ui = GameInfo::shareGameInfo()->getLayout("ui_02.ini", "81", &count);
  if (ui == nullptr || count < kEntryCount) return;
  const IniConf* captions = GameInfo::shareGameInfo()->getLayout("ui_wz.ini", "81", &count);
  if (captions == nullptr || count < kCaptionCount) return;
  for (int item = 0; item < kItemCount; ++item) addItem(item, ui, captions);
}

// An empty text means that no count is kept, and addItem then draws no badge. The tutorial shows
// the start allowance whatever the record says.
std::string StoreSliderLayer::countText(int item) {
  const int j = countIndex(item);
  if (j < 0) return "";
  if (currentLevel() == kTutorialLevel) return std::to_string(LevelRecord::kStartAllowance);
  return std::to_string(readCount(j));
}

// Draws one card by shifting the layout's positions, which are those of item 0, by whole columns
// and rows: item 5 is in column 1, row 2, so it goes 306 right and 224 down. A card without a gold
// price has only the money row, which is lifted by 20.
void StoreSliderLayer::addItem(int i, const IniConf* ui, const IniConf* captions) {
  const StoreItem& data = GameInfo::shareGameInfo()->getStoreItem(i);
  const engine::Point step(kColumnStep * static_cast<float>(i % 2), -kRowStep * static_cast<float>(i / 2));
  const engine::Point lift(0.0f, data.coin == 0 ? kMoneyRowLift : 0.0f);
  auto at = [&](const engine::Point& p) { return engine::Point(p.x + step.x, p.y + step.y); };
  auto moneyRow = [&](const engine::Point& p) { return engine::Point(p.x + step.x, p.y + step.y + lift.y); };
  const bool isOwned = owned(i);
  const bool ownable = i >= kFirstOwnedItem;

  picture(ui[7].image, at(ui[7].pos), this, 2, i + kBackgroundTag);
  picture(ui[8].image, at(ui[8].pos), this, 2, engine::kTagInvalid);
  picture(data.uiId, at(ui[8].pos), this, 3, engine::kTagInvalid);
  const std::string count = countText(i);
  engine::Sprite* backing = nullptr;
  if (data.coin != 0) {
    picture(ui[9].image, at(ui[9].pos), this, 3, engine::kTagInvalid);
    backing = picture(captions[3].image, at(captions[3].pos), this, 4, engine::kTagInvalid);
    if (engine::LabelTTF* price = label(std::to_string(data.coin), 28.0f,
                                        engine::Point(at(ui[9].pos).x + 50.0f, at(ui[9].pos).y), this, 3,
                                        engine::kTagInvalid)) {
      price->setColor(kYellow);
    }
  }
  picture("q08.png", moneyRow(ui[10].pos), this, 3, i + kMoneyIconTag);
  engine::Sprite* moneyPlate = picture(captions[4].image, moneyRow(captions[4].pos), this, 4, i + kMoneyPlateTag);
  if (moneyPlate != nullptr) moneyPlate->setVisible(!isOwned);
  if (engine::LabelTTF* price = label(std::to_string(data.gold), 28.0f,
                                      engine::Point(moneyRow(ui[10].pos).x + 50.0f, moneyRow(ui[10].pos).y), this,
                                      3, i + kMoneyPriceTag)) {
    price->setColor(kItemName);  // on the pale card, beside the money icon
  }
  if (engine::Sprite* mark = picture("wb24.png", moneyRow(ui[12].pos), this, 4, i + kOwnedMarkTag)) {
    mark->setVisible(ownable && isOwned);
  }
  if (engine::LabelTTF* name = label(data.name, 15.0f, engine::Point(at(ui[8].pos).x, at(ui[8].pos).y - 50.0f),
                                     this, 3, i + kNameTag)) {
    name->setColor(kItemName);  // dark on the pale card
  }
  if (!count.empty()) {
    const engine::Point badge(at(ui[8].pos).x + 28.0f, at(ui[8].pos).y - 28.0f);
    picture("k20.png", badge, this, 4, engine::kTagInvalid);
    if (engine::LabelTTF* shown = label(count, 20.0f, badge, this, 5, i + kCountTag)) {
      shown->setColor(engine::Color3B(0, 0, 0));
    }
  }

  std::vector<engine::MenuItem*> buttons;
  if (data.coin != 0) {
    if (engine::MenuItemSprite* gold = createMenuItem(ui[11].image.c_str(), at(ui[11].pos),
                                                      engine::memberCallback<&StoreSliderLayer::onCoinClick>(),
                                                      false, 0.4f, 0.6f)) {
      gold->setTag(i + kGoldButtonTag);
      // A count of "0" stops buying with gold only; the money button still works. Uncounted items
      // have an empty text and keep their gold button enabled.
      if (count == "0") {
        gold->setEnabled(false);
        if (backing != nullptr) backing->setColor(kSpentOut);
      }
      buttons.push_back(gold);
    }
  }
  if (engine::MenuItemSprite* money = createMenuItem(ui[12].image.c_str(), moneyRow(ui[12].pos),
                                                     engine::memberCallback<&StoreSliderLayer::onGoldClick>(),
                                                     false, 0.4f, 0.6f)) {
    money->setTag(i + kMoneyButtonTag);
    money->setVisible(!isOwned);
    buttons.push_back(money);
  }
  // Shares its place with the money button. Ownership decides which of the two shows, and both are
  // made now so that deliverOwned only has to switch their visibility.
  if (engine::MenuItemSprite* use = createMenuItem(ui[12].image.c_str(), moneyRow(ui[12].pos),
                                                   engine::memberCallback<&StoreSliderLayer::onUseClick>(), false,
                                                   0.4f, 0.6f)) {
    use->setTag(i + kUseButtonTag);
    use->setVisible(ownable && isOwned);
    buttons.push_back(use);
  }
  engine::Menu* menu = engine::Menu::createWithArray(buttons);
  if (menu == nullptr) return;
  menu->setPosition(engine::Point(0.0f, 0.0f));
  addChild(menu, 2, i + kItemMenuTag);
}

// Each item has a menu of its own, so the menu is found first and the button inside it. The result
// is null for a button the item lacks, such as the gold button of an item without a gold price.
engine::MenuItem* StoreSliderLayer::itemButton(int tagBase, int item) const {
  engine::Node* menu = getChildByTag(item + kItemMenuTag);
  return menu == nullptr ? nullptr : dynamic_cast<engine::MenuItem*>(menu->getChildByTag(item + tagBase));
}

StoreLayer* StoreSliderLayer::store() const { return dynamic_cast<StoreLayer*>(getParent()); }

// The bag hangs in the store and the store in the game scene. Once the store is removed this chain
// is broken, so callers fetch the scene beforehand.
engine::Node* StoreSliderLayer::gameScene() const {
  StoreLayer* frame = store();
  return frame == nullptr ? nullptr : frame->getParent();
}

// The tip goes on the store and not on the bag, so it does not move with the scrolled list.
// Without a store nothing is shown.
void StoreSliderLayer::showMessage(int text) {
  if (StoreLayer* frame = store()) {
    frame->addChild(TipsLayer::create(GameInfo::shareGameInfo()->getText(text).c_str()), kMessageZ);
  }
}

// A null state counts as failure. The price labels are left to the poll.
void StoreSliderLayer::onCheckPropsInfoCallback(ErrorState* state) {
  m_checkPropsInfoState = state != nullptr && state->getErrorCode() == ErrorState::kSuccess ? 0 : kFailure;
}

// Stops itself and clears the state once a result is there, so the prices are set once. A failed
// request leaves the labels as they are.
void StoreSliderLayer::onCheckPropsInfoState(float /*dt*/) {
  const int result = m_checkPropsInfoState.load();
  if (result == ErrorState::kNoResult) return;
  unschedule(engine::memberCallback<&StoreSliderLayer::onCheckPropsInfoState>());
  m_checkPropsInfoState = ErrorState::kNoResult;
  if (result != 0) return;
  // The two looks keep the prices of the game data.
  for (int item = 0; item < kGeneralLookItem; ++item) {
    if (auto* price = dynamic_cast<engine::LabelTTF*>(getChildByTag(item + kMoneyPriceTag))) {
      // The price lookup counts from 1: item 0 asks for number 1 and item 15 for number 16.
      price->setString(GameState::sharedGameState()->getPropsGoldPrice(item + 1));
    }
  }
}

// Works back from a point in the bag's coordinates to an item, or -1 beside the columns or outside
// the item range. The quotient `d` is 0 at the row of items 16 and 17 and falls by one per row
// upwards. If local.y + kUpperLimit - 65 is 250, `d` is -2, which gives item 12 on the left and 13
// on the right. An x of exactly 440 belongs to the left column.
int StoreSliderLayer::itemAt(const engine::Point& local) {
  int column = -1;
  if (local.x > 137.0f && local.x <= 440.0f) column = 0;
  if (local.x > 440.0f && local.x <= 745.0f) column = 1;
  if (column < 0) return -1;
  const int d = static_cast<int>((local.y + kUpperLimit - 65.0f) / -kRowStep);
  const int item = column == 0 ? 2 * (d + 8) : 2 * d + 17;
  return item >= 0 && item < kItemCount ? item : -1;
}

// Subtracting the layer's position keeps the hit right while the list is scrolled. A touch beside
// the items clears the description but keeps the selection. The base class gets the touch in both
// cases, so scrolling can begin on a card as well.
bool StoreSliderLayer::touchBegan(engine::Touch* touch) {
  const engine::Point view = calcTouchLocation(touch);
  const int item = itemAt(engine::Point(view.x - getPositionX(), view.y - getPositionY()));
  StoreLayer* frame = store();
  if (item < 0) {
    if (frame != nullptr) frame->setDescription("");
  } else {
    if (frame != nullptr) frame->setDescription(GameInfo::shareGameInfo()->getStoreItem(item).info);
    if (engine::Node* background = getChildByTag(item + kBackgroundTag)) background->setColor(kSelected);
    // The comparison keeps a second touch on the selected item from turning its background white
    // again.
    if (m_selectedItem >= 0 && m_selectedItem != item) {
      if (engine::Node* previous = getChildByTag(m_selectedItem + kBackgroundTag)) previous->setColor(kUnselected);
    }
    m_selectedItem = item;
  }
  return KobScrollView::touchBegan(touch);
}

// Pays with the player's gold and closes the store. The tutorial skips the gold check and the
// level's count. Otherwise the purchase goes through the rules before the HUD is redrawn, so that
// the HUD shows the gold left. The store is removed last, as this bag goes with it.
void StoreSliderLayer::onCoinClick(engine::Ref* sender) {
  Music::playClickMenuEffect();
  auto* button = dynamic_cast<engine::Node*>(sender);
  if (button == nullptr) return;
  const int item = button->getTag() - kGoldButtonTag;
  if (item < 0 || item >= kItemCount) return;
  GameState* game = GameState::sharedGameState();
  PlayerState* player = game->getPlayerState();
  const int price = GameInfo::shareGameInfo()->getStoreItem(item).coin;
  engine::Node* scene = gameScene();
  if (currentLevel() == kTutorialLevel) {
    // Handed the price first, the tutorial's purchase costs nothing.
    player->addGold(price);
    game->purchasePropsByCoin(static_cast<PropsType>(item));
  } else {
    // Tested before anything is written, so a refusal leaves gold and count unchanged and the
    // store open.
    if (player->getGold() < price) {
      showMessage(kNotEnoughGoldText);
      return;
    }
    // Item 0 is bought without lowering a count.
    if (item != 0) {
      // Items without a count of their own are bought against the first one's.
      const int j = countIndex(item) < 0 ? 0 : countIndex(item);
      // Item 6 lowers its own count at offset 3; item 4 has none and lowers the one at offset 0,
      // which it shares with item 2. The stored number stops at 0.
      const int left = readCount(j);
      sgpgz::AlterData(LevelRecord::key(currentLevel()), LevelRecord::kFirstAllowance + j, left > 0 ? left - 1 : 0);
    }
    game->purchasePropsByCoin(static_cast<PropsType>(item));
    StoreBoardLink::refreshHud(scene);
  }
  StoreBoardLink::showPropsBoughtWithGold(scene);
  if (StoreLayer* frame = store()) frame->removeFromParentAndCleanup(true);
}

void StoreSliderLayer::onGoldClick(engine::Ref* sender) {
  Music::playClickMenuEffect();
  auto* button = dynamic_cast<engine::Node*>(sender);
  // One purchase runs at a time, since m_purchasingItem holds a single item and the callback
  // relies on it.
  if (button == nullptr || isPurchasing()) return;
  const int item = button->getTag() - kMoneyButtonTag;
  if (item < 0 || item >= kItemCount) return;
  // Both fields are set before the request: the callback reads the item and writes the state, and
  // must not find old values or have its result overwritten.
  m_purchasingItem = item;
  m_purchasePropsState = ErrorState::kNoResult;
  const std::string playerId = GameState::sharedGameState()->getPlayerState()->getPlayerId();
  // The request counts items from 1, so item 0 is sent as "1". If it can't start, neither spinner
  // nor poll is set up and the player can try again.
  if (!GameState::sharedGameState()->doPurchaseProps(
          playerId, std::to_string(item + 1), this,
          engine::memberCallback<&StoreSliderLayer::onPurchasePropsCallback>())) {
    showMessage(kPurchaseFailedText);
    return;
  }
  m_purchaseSpinner = WaittingLayer::create();
  addChild(m_purchaseSpinner, kSpinnerZ);
  schedule(engine::memberCallback<&StoreSliderLayer::onPurchasePropsState>());
}

void StoreSliderLayer::onPurchasePropsCallback(ErrorState* state) {
  // Narrows the answer to three results: success, 16 for too little money, and 4 for every other
  // code or a null state.
  const int code = state == nullptr ? kFailure : state->getErrorCode();
  const int result = code == ErrorState::kSuccess || code == kNotEnoughMoney ? code : kFailure;
  // An owned item is the player's as soon as the server took the money, even
  // when the store has closed meanwhile; the rest waits for the main thread.
  if (result == ErrorState::kSuccess && m_purchasingItem >= kFirstOwnedItem) {
    // Item 12 sets flag 2 and record field 13. The flag is what owned() reads when the bag is next
    // built; the record is the stored copy.
    GameInfo::shareGameInfo()->setSceneInfo(m_purchasingItem - kFirstOwnedItem, 1);
    sgpgz::AlterData(UserRecord::kKey, m_purchasingItem + 1, 1);
  }
  // Written last, so ownership is already recorded when the poll sees a result.
  m_purchasePropsState = result;
}

// Removes the spinner, the schedule and the state before acting, so one answer is delivered once.
// Delivery is the last step because deliverProps removes the store and this bag with it.
void StoreSliderLayer::onPurchasePropsState(float /*dt*/) {
  const int result = m_purchasePropsState.load();
  if (result == ErrorState::kNoResult) return;
  if (m_purchaseSpinner != nullptr) {
    m_purchaseSpinner->removeFromParentAndCleanup(true);
    m_purchaseSpinner = nullptr;
  }
  unschedule(engine::memberCallback<&StoreSliderLayer::onPurchasePropsState>());
  m_purchasePropsState = ErrorState::kNoResult;
  if (result == kNotEnoughMoney) {
    showMessage(kNotEnoughMoneyText);
  } else if (result != ErrorState::kSuccess) {
    showMessage(kPurchaseFailedText);
  } else if (m_purchasingItem >= kFirstOwnedItem) {
    deliverOwned(m_purchasingItem);
  } else {
    deliverProps(m_purchasingItem);
  }
}

// The callback has already recorded ownership, so what remains is to ask for the new balance and
// to change the card: the buy button and its plate go, the use button and the mark appear. Items
// 16 and 17 are also reported to GameState at once.
void StoreSliderLayer::deliverOwned(int item) {
  if (StoreLayer* frame = store()) frame->updateUserMoney();
  if (engine::MenuItem* money = itemButton(kMoneyButtonTag, item)) money->setVisible(false);
  if (engine::Node* plate = getChildByTag(item + kMoneyPlateTag)) plate->setVisible(false);
  if (engine::MenuItem* use = itemButton(kUseButtonTag, item)) use->setVisible(true);
  if (engine::Node* mark = getChildByTag(item + kOwnedMarkTag)) mark->setVisible(true);
  if (item == kGeneralLookItem) GameState::sharedGameState()->purchaseLady();
  if (item == kTaoistLookItem) GameState::sharedGameState()->purchaseMan();
}

// The prop reaches the rules before the HUD is redrawn, so the HUD shows its effect. The scene is
// fetched first because it can't be reached from here once the store is gone.
void StoreSliderLayer::deliverProps(int item) {
  engine::Node* scene = gameScene();
  StoreBoardLink::applyPropsBoughtWithMoney(scene, item);
  StoreBoardLink::refreshHud(scene);
  if (StoreLayer* frame = store()) frame->removeFromParentAndCleanup(true);
}

// Switches the level to the chosen scene: it saves the choice, swaps background and animation,
// then the ground tiles, and closes the store. The choice is saved even without a game scene; the
// background and animation steps are skipped then.
void StoreSliderLayer::onUseClick(engine::Ref* sender) {
  Music::playClickMenuEffect();
  auto* button = dynamic_cast<engine::Node*>(sender);
  if (button == nullptr) return;
  const int sceneNumber = button->getTag() - 189;
  // The number indexes kSceneBlockStyle and becomes the single digit in the picture's name, as in
  // levelmap03.jpg for 3, so nothing outside 1 to 6 may pass.
  if (sceneNumber < 1 || sceneNumber > 6) return;
  GameInfo* info = GameInfo::shareGameInfo();
  info->setBackground(sceneNumber);
  sgpgz::AlterData(UserRecord::kKey, UserRecord::kScene, sceneNumber);
  engine::Node* scene = gameScene();
  if (scene != nullptr) {
    // The old background is removed before the new one takes its tag, so that a lookup by this tag
    // finds the new one.
    scene->removeChildByTag(tags::kLevelBackground);
    char name[32];
    std::snprintf(name, sizeof name, "levelmap0%d.jpg", sceneNumber);
    if (engine::Sprite* background = engine::Sprite::create(name)) {
      background->setPosition(mapper()->toRealPosition(400.0f, 240.0f));
      scene->addChild(background, zorders::kLevelBackground, tags::kLevelBackground);
    }
    engine::Node* hud = scene->getChildByTag(tags::kLevelHud);
    if (hud != nullptr) hud->removeChildByTag(tags::kSceneAnimation);
    // The weather nodes hang on the scene itself and not on the HUD, so removing the HUD's
    // animation layer does not take them away.
    for (int weather : {tags::kSakura, tags::kRain, tags::kSnow}) scene->removeChildByTag(weather);
    GameAnimation::ShareGameAnimation()->changeSceneAnimation(sceneNumber);
    if (hud != nullptr) {
      if (GameSceneAnimationLayer* animation = GameSceneAnimationLayer::create()) {
        hud->addChild(animation, zorders::kSceneAnimation, tags::kSceneAnimation);
      }
    }
  }
  const int style = kSceneBlockStyle[sceneNumber];
  // Has to be read before setBlockSet replaces it, because it names the sheet to drop.
  const int oldStyle = info->getBlockSet();
  // Scenes 1, 3 and 4 share style 1, so a change between them keeps the loaded tiles. Going from
  // scene 1 to scene 2 changes style 1 to 4: block01.plist is dropped, and changeMapBlock is
  // called with 4.
  if (style != oldStyle) {
    char sheet[32];
    std::snprintf(sheet, sizeof sheet, "block%02d.plist", oldStyle);
    engine::SpriteFrameCache::sharedSpriteFrameCache()->removeSpriteFramesFromFile(sheet);
    info->setBlockSet(style);
    sgpgz::AlterData(UserRecord::kKey, UserRecord::kBlockStyle, style);
    StoreBoardLink::changeMapBlock(scene, style);
  }
  // Closing through the store's own handler also redraws the HUD and the next unit.
  if (StoreLayer* frame = store()) frame->onCloseClick(nullptr);
}

// Among items 0 to 5 this leaves the gold button of item 2 as the only way to buy. The store's
// setMenuEnabled does not reach these buttons, since they sit in the item menus. A button that was
// not made is skipped.
void StoreSliderLayer::tutorial() {
  for (int item = 0; item <= 5; ++item) {
    if (engine::MenuItem* gold = itemButton(kGoldButtonTag, item)) gold->setEnabled(item == 2);
    if (engine::MenuItem* money = itemButton(kMoneyButtonTag, item)) money->setEnabled(false);
  }
}
