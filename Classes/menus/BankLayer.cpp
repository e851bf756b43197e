/*
 * Fetches the gem packs' amounts and prices, draws them as a two-column grid and turns a press on
 * a buy button into a payment order. The pack request and the sign-in steps work alike: a callback
 * only stores an outcome, and a scheduled poll takes it, unschedules itself and changes the nodes
 * or starts the next step. A purchase without a player id first runs the sign-in, while
 * m_waitingPack remembers the pack. Once a payment has started, another poll watches the purchase
 * flag and has the store refresh the balance.
 */
#include "menus/BankLayer.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

#include "engine/Director.h"
#include "engine/LabelTTF.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "engine/TouchDispatcher.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "menus/StoreLayer.h"
#include "net/ErrorState.h"
#include "net/SignInSteps.h"
#include "persist/PlayerState.h"
#include "rules/GameState.h"
#include "social/CPlatfromsJNI.h"
#include "toolkit/LayoutManager.h"
#include "toolkit/Music.h"
#include "toolkit/NodeTags.h"
#include "toolkit/TipsDialogLayer.h"
#include "toolkit/WaittingLayer.h"

namespace {

// The highest entry read is kFirstPackPicture + 4, which is 50, so the section needs 51 entries.
// More packs or a later first picture raise this number too.
constexpr int kEntryCount = 51;
constexpr int kCaptionCount = 15;
constexpr float kColumnStep = 306.0f;
constexpr float kRowStep = 112.0f;
constexpr float kPollSeconds = 0.1f;
constexpr int kChinese = 1;
constexpr int kFirstPackPicture = 46;
constexpr int kFailed = ErrorState::kFailed;
// The price stands between its currency sign and the Buy button: the centre
// of that gap from the sign's centre, and the gap's width less a margin.
constexpr float kPriceOffset = 53.0f;
constexpr float kPriceRoom = 64.0f;
constexpr int kSpinnerZ = 10;
constexpr int kSignInFailedText = 3;
constexpr int kPackNameText = 81;
constexpr int kPurchaseFailedText = 96;
constexpr int kRetryText = 113;
const engine::Color3B kSelected(255, 0, 0);
const engine::Color3B kUnselected(255, 255, 255);
const engine::Color3B kWhite(255, 255, 255);
/// Dark on the pale pack card, where the store's yellow and white would not
/// be read (the bag's cards do the same).
const engine::Color3B kOnCard(70, 45, 20);

BankLayer::PaymentStart& paymentStart() {
  static BankLayer::PaymentStart start;
  return start;
}

LayoutManager* mapper() { return LayoutManager::sharedLayoutManager(); }

engine::Sprite* picture(const std::string& frame, const engine::Point& at, engine::Node* parent, int z, int tag) {
  engine::Sprite* s = engine::Sprite::createWithSpriteFrameName(frame);
  if (s == nullptr) return nullptr;
  s->setPosition(mapper()->toRealPosition(at));
  parent->addChild(s, z, tag);
  return s;
}

engine::LabelTTF* label(const std::string& text, float size, const engine::Point& at, engine::Node* parent, int z,
                        int tag) {
  engine::LabelTTF* l = engine::LabelTTF::create(text, "", size);
  if (l == nullptr) return nullptr;
  l->setPosition(mapper()->toRealPosition(at));
  parent->addChild(l, z, tag);
  return l;
}

// A completion that brings no state counts as a failure, so the poll waiting for it still gets an
// answer and ends.
int outcome(const ErrorState* state) {
  return state != nullptr && state->getErrorCode() == ErrorState::kSuccess ? 0 : kFailed;
}

/// `text` fit to stand between the quotes of a JSON text.
std::string jsonEscaped(const std::string& text) {
  std::string out;
  // The control character test works on unsigned char: where char is signed, the bytes of UTF-8
  // text beyond ASCII are negative and would pass for control characters. Such bytes are copied
  // unchanged.
  for (char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(static_cast<unsigned char>(c)));
      out += escape;
    } else {
      out += c;
    }
  }
  return out;
}

/// The player id the payment receives; false for an id that is no number.
bool playerNumber(const std::string& id, int& number) {
  if (id.empty()) return false;
  errno = 0;
  char* end = nullptr;
  const long value = std::strtol(id.c_str(), &end, 10);
  // *end catches trailing text, as in "12ab". The INT_MAX test matters where long is wider than
  // int: 2147483648 is refused rather than cut down. On a refusal number keeps its old value.
  if (errno != 0 || *end != '\0' || value < 0 || value > INT_MAX) return false;
  number = static_cast<int>(value);
  return true;
}

}  // namespace

void BankLayer::setPaymentStart(PaymentStart start) { paymentStart() = std::move(start); }

BankLayer* BankLayer::create() { return engine::create<BankLayer>(); }

bool BankLayer::init() {
  if (!BasicLayer::init()) return false;
  requestPacks();
  return true;
}

void BankLayer::registerWithTouchDispatcher() {
  // Ahead of the store, which claims every touch, and not swallowing, so
  // that the touch that selects a pack goes on to its buy button.
  engine::Director::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, touchpriority::kScreen - 1,
                                                                                false);
}

// Also the retry path, so it copes with a second run: the spinner is added only if absent, and the
// poll is unscheduled before it is scheduled again.
void BankLayer::requestPacks() {
  if (getChildByTag(kSpinnerTag) == nullptr) {
    if (WaittingLayer* spinner = WaittingLayer::create()) addChild(spinner, kSpinnerZ, kSpinnerTag);
  }
  // Cleared before the request goes out, so that an outcome stored during the call itself is not
  // overwritten and an earlier one is not taken for this answer.
  m_checkItemInfoState = ErrorState::kNoResult;
  // A request that cannot start takes the failure path in the next poll.
  if (!GameState::sharedGameState()->doCheckItemInfo("0", this,
                                                     engine::memberCallback<&BankLayer::onCheckItemInfoCallback>())) {
    m_checkItemInfoState = kFailed;
  }
  unschedule(engine::memberCallback<&BankLayer::onCheckItemInfoState>());
  schedule(engine::memberCallback<&BankLayer::onCheckItemInfoState>(), kPollSeconds);
}

void BankLayer::onCheckItemInfoCallback(ErrorState* state) { m_checkItemInfoState = outcome(state); }

void BankLayer::onCheckItemInfoState(float /*dt*/) {
  // The exchange reads the outcome and clears it in one step, so an outcome is acted on once and
  // one stored in between is not lost. The sign-in polls below do the same.
  const int result = m_checkItemInfoState.exchange(ErrorState::kNoResult);
  if (result == ErrorState::kNoResult) return;
  unschedule(engine::memberCallback<&BankLayer::onCheckItemInfoState>());
  if (result == 0) {
    setTouchEnabled(true);
    showPacks();
  } else {
    setTouchEnabled(false);
    if (!showsRetry()) initRetryItem();
  }
  removeChildByTag(kSpinnerTag);
}

// initItem builds the labels empty and the loop then fills them by tag. If a layout section was
// missing there are no labels, the casts give null and the loop changes nothing.
void BankLayer::showPacks() {
  initItem();
  GameState* game = GameState::sharedGameState();
  for (int i = 0; i < kPackCount; ++i) {
    const std::pair<int, float> pack = game->getItemPrice(packId(i));
    if (auto* amount = dynamic_cast<engine::LabelTTF*>(getChildByTag(i + kAmountTag))) {
      amount->setString(std::to_string(pack.first));
    }
    if (auto* price = dynamic_cast<engine::LabelTTF*>(getChildByTag(i + kPriceTag))) {
      char text[32];
      std::snprintf(text, sizeof text, "%.2f", static_cast<double>(pack.second));
      price->setString(text);
      // Long prices (three figures before the point) shrink rather than run
      // under the sign or the button.
      const float room = kPriceRoom * mapper()->getHorizontalFactor();
      const float width = price->getContentSize().width;
      // At a horizontal factor of 1 the room is 64: a price 80 wide is scaled to 0.8, and one 50
      // wide keeps its full size.
      price->setScale(width > room ? room / width : 1.0f);
    }
  }
}

std::string BankLayer::packName(int id) {
  return std::to_string(GameState::sharedGameState()->getItemPrice(id).first) +
         GameInfo::shareGameInfo()->getText(kPackNameText);
}

// Index 2 is pack 3 in Chinese and pack 13 otherwise. Prices, names and orders go by this id,
// while the tags and m_selectedPack go by the index; mixing the two would name or charge the wrong
// pack.
int BankLayer::packId(int index) {
  return GameInfo::shareGameInfo()->getLanguage() == kChinese ? index + 1 : index + 11;
}

void BankLayer::initItem() {
  // The retry parts must go before the packs come. The retry picture and text use tags 40 and 80,
  // which are also those of pack 0's currency sign and price, so a lookup of tag 80 could find the
  // retry text instead.
  for (int tag : {kRetryPictureTag, kRetryTextTag, kRetryMenuTag, kRetryCaptionTag}) removeChildByTag(tag);
  int count = 0;
  const IniConf* ui = GameInfo::shareGameInfo()->getLayout("ui_02.ini", "81", &count);
  if (ui == nullptr || count < kEntryCount) {
    engine::log("bank: the layout section 81 of ui_02.ini is missing or short");
    return;
  }
  const IniConf* captions = GameInfo::shareGameInfo()->getLayout("ui_wz.ini", "81", &count);
  if (captions == nullptr || count < kCaptionCount) {
    engine::log("bank: the layout section 81 of ui_wz.ini is missing or short");
    return;
  }
  for (int i = 0; i < kPackCount; ++i) addPack(i, ui, captions);
}

void BankLayer::addPack(int i, const IniConf* ui, const IniConf* captions) {
  // Packs run left to right, two to a row, and i / 2 is the row. Pack 3 is moved by (306, -112)
  // from the place of pack 0, and pack 4 by (0, -224).
  const engine::Point step(kColumnStep * static_cast<float>(i % 2), -kRowStep * static_cast<float>(i / 2));
  auto at = [&step](const engine::Point& p) { return engine::Point(p.x + step.x, p.y + step.y); };
  const bool chinese = GameInfo::shareGameInfo()->getLanguage() == kChinese;

  picture(ui[7].image, at(ui[7].pos), this, 2, i + kBackgroundTag);
  picture(ui[8].image, at(ui[8].pos), this, 2, engine::kTagInvalid);
  // The pack's picture has a place of its own for each pack.
  if (engine::Sprite* gems = createSprite(ui, kFirstPackPicture + i)) addChild(gems, 3);
  const engine::Point plate = at(ui[8].pos);
  if (engine::LabelTTF* amount =
          label("", 20.0f, engine::Point(plate.x, plate.y - 50.0f), this, 5, i + kAmountTag)) {
    amount->setColor(kOnCard);
  }
  const engine::Point priceAt = at(ui[10].pos);
  picture(chinese ? "q09.png" : "q10.png", priceAt, this, 3, i + kCurrencyTag);
  picture(captions[4].image, at(captions[4].pos), this, 4, i + kPricePlateTag);
  if (engine::LabelTTF* price =
          label("", 25.0f, engine::Point(priceAt.x + kPriceOffset, priceAt.y), this, 3, i + kPriceTag)) {
    price->setColor(kOnCard);
  }
  engine::MenuItemSprite* buy = createMenuItem(ui[12].image.c_str(), at(ui[12].pos),
                                               engine::memberCallback<&BankLayer::onPurchaseClick>(), false, 0.4f,
                                               0.6f);
  if (buy == nullptr) return;
  // onPurchaseClick receives this item as its sender and gets the pack's index back from the tag.
  // The menu around it has its own tag from 141 up, clear of the retry menu's 140, which
  // showsRetry looks for.
  buy->setTag(i + kBuyButtonTag);
  engine::Menu* menu = engine::Menu::createWithArray(std::vector<engine::MenuItem*>{buy});
  if (menu == nullptr) return;
  menu->setPosition(mapper()->toRealPosition(0.0f, 0.0f));
  addChild(menu, 2, i + kPackMenuTag);
}

bool BankLayer::showsRetry() const { return getChildByTag(kRetryMenuTag) != nullptr; }

void BankLayer::initRetryItem() {
  picture("login_03_3.png", engine::Point(450.0f, 300.0f), this, 2, kRetryPictureTag);
  if (engine::LabelTTF* text = label(GameInfo::shareGameInfo()->getText(kRetryText), 20.0f,
                                     engine::Point(450.0f, 230.0f), this, 2, kRetryTextTag)) {
    text->setColor(kOnCard);
  }
  if (engine::MenuItemSprite* retry = createMenuItem("a01.png", engine::Point(450.0f, 180.0f),
                                                     engine::memberCallback<&BankLayer::onRetryClick>(), false, 0.6f,
                                                     0.6f)) {
    retry->setTag(kRetryButtonTag);
    if (engine::Menu* menu = engine::Menu::createWithArray(std::vector<engine::MenuItem*>{retry})) {
      menu->setPosition(mapper()->toRealPosition(0.0f, 0.0f));
      addChild(menu, 2, kRetryMenuTag);
    }
  }
  picture("wz06.png", engine::Point(450.0f, 180.0f), this, 3, kRetryCaptionTag);
}

void BankLayer::onRetryClick(engine::Ref* /*sender*/) { requestPacks(); }

int BankLayer::packAt(const engine::Point& local) {
  int column = -1;
  if (local.x > 137.0f && local.x <= 440.0f) column = 0;
  if (local.x > 440.0f && local.x <= 745.0f) column = 1;
  if (column < 0) return -1;
  // Counts y + 495 in rows of 112 and cuts toward zero, which gives -7 for the top row (y from 289
  // to below 401), -6 for the second and -5 for the third. At y 300 it is 795 / -112, about -7.1,
  // so d is -7: index 0 at x 200 and index 1 at x 500.
  const int d = static_cast<int>((local.y + 560.0f - 65.0f) / -kRowStep);
  // The left column gives 0, 2, 4 and the right one 1, 3, 5. Place 5 holds no pack, and a point
  // above the top row comes out negative and becomes -1.
  const int index = column == 0 ? 2 * (d + 7) : 2 * d + 15;
  return index < 0 ? -1 : index;
}

bool BankLayer::touchBegan(engine::Touch* touch) {
  const int index = packAt(convertTouchToNodeSpace(touch));
  if (index < 0) return true;
  StoreLayer* frame = store();
  if (index >= kPackCount) {
    if (frame != nullptr) frame->setDescription("");
    return true;
  }
  if (frame != nullptr) frame->setDescription(packName(packId(index)));
  if (engine::Node* background = getChildByTag(index + kBackgroundTag)) background->setColor(kSelected);
  // The second test is for a touch on the pack already selected: without it the background would
  // turn red and then white again at once.
  if (m_selectedPack >= 0 && m_selectedPack != index) {
    if (engine::Node* previous = getChildByTag(m_selectedPack + kBackgroundTag)) previous->setColor(kUnselected);
  }
  m_selectedPack = index;
  return true;
}

StoreLayer* BankLayer::store() const { return dynamic_cast<StoreLayer*>(getParent()); }

void BankLayer::toast(int text) {
  if (TipsDialogLayer* box = TipsDialogLayer::create(GameInfo::shareGameInfo()->getText(text), 1.0f, 30.0f, kWhite,
                                                     engine::Color4B(0, 0, 0, 128))) {
    addChild(box, zorders::kToast);
  }
}

void BankLayer::onPurchaseClick(engine::Ref* sender) {
  Music::playClickMenuEffect();
  auto* button = dynamic_cast<engine::Node*>(sender);
  if (button == nullptr) return;
  const int index = button->getTag() - kBuyButtonTag;
  if (index < 0 || index >= kPackCount) return;
  // The pack bought is the one the grid shows: its amount and price are the
  // ones the player saw.
  const int id = packId(index);
  if (!GameState::sharedGameState()->getPlayerState()->getPlayerId().empty()) {
    purchase(id);
    return;
  }
  // Holds the pack's id, not its index, until onGetUserInfoState hands it to purchase at the end
  // of the sign-in.
  m_waitingPack = id;
  // The spinner goes on the parent if there is one, otherwise on this layer. The code that takes
  // it down does not know which was used, so it tries both.
  engine::Node* holder = getParent() != nullptr ? getParent() : this;
  if (holder->getChildByTag(kSignInSpinnerTag) == nullptr) {
    if (WaittingLayer* spinner = WaittingLayer::create()) holder->addChild(spinner, kSpinnerZ, kSignInSpinnerTag);
  }
  startSignIn();
}

void BankLayer::startSignIn() {
  if (SignInSteps::takeStoredAccount()) {
    startLogin();
    return;
  }
  SignInSteps::startGameInit(this, engine::memberCallback<&BankLayer::onGameInitCallback>(), m_gameInitState,
                             kFailed);
  schedule(engine::memberCallback<&BankLayer::onGameInitState>());
}

void BankLayer::startLogin() {
  SignInSteps::startLogin(this, engine::memberCallback<&BankLayer::onLoginCallback>(), m_loginState, kFailed);
  schedule(engine::memberCallback<&BankLayer::onLoginState>());
}

void BankLayer::onGameInitCallback(ErrorState* state) { m_gameInitState = outcome(state); }
void BankLayer::onLoginCallback(ErrorState* state) { m_loginState = outcome(state); }
void BankLayer::onGetUserInfoCallback(ErrorState* state) { m_getUserInfoState = outcome(state); }

void BankLayer::signInFailed() {
  if (engine::Node* holder = getParent()) holder->removeChildByTag(kSignInSpinnerTag);
  removeChildByTag(kSignInSpinnerTag);
  toast(kSignInFailedText);
}

void BankLayer::onGameInitState(float /*dt*/) {
  const int result = m_gameInitState.exchange(ErrorState::kNoResult);
  if (result == ErrorState::kNoResult) return;
  unschedule(engine::memberCallback<&BankLayer::onGameInitState>());
  if (result == 0) {
    startLogin();
    return;
  }
  signInFailed();
}

void BankLayer::onLoginState(float /*dt*/) {
  const int result = m_loginState.exchange(ErrorState::kNoResult);
  if (result == ErrorState::kNoResult) return;
  unschedule(engine::memberCallback<&BankLayer::onLoginState>());
  if (result == 0) {
    SignInSteps::startGetUserInfo(this, engine::memberCallback<&BankLayer::onGetUserInfoCallback>(),
                                  m_getUserInfoState, kFailed);
    schedule(engine::memberCallback<&BankLayer::onGetUserInfoState>(), kPollSeconds);
    return;
  }
  SignInSteps::forgetCredentials();
  signInFailed();
}

void BankLayer::onGetUserInfoState(float /*dt*/) {
  const int result = m_getUserInfoState.exchange(ErrorState::kNoResult);
  if (result == ErrorState::kNoResult) return;
  unschedule(engine::memberCallback<&BankLayer::onGetUserInfoState>());
  if (result != 0) {
    SignInSteps::forgetSignIn();
    signInFailed();
    return;
  }
  if (engine::Node* holder = getParent()) holder->removeChildByTag(kSignInSpinnerTag);
  removeChildByTag(kSignInSpinnerTag);
  // Stored only here, after login and user info have both succeeded, and before the purchase,
  // whose failure does not undo the sign-in.
  SignInSteps::storeCredentials("bank");
  purchase(m_waitingPack);
}

std::string BankLayer::orderText(int id) {
  const std::pair<int, float> pack = GameState::sharedGameState()->getItemPrice(id);
  char text[512];
  // Id and price travel as JSON strings, the price with two decimals: pack 3 at 4.5 gives "3" and
  // "4.50". Only the name needs escaping, since the other two are formatted numbers.
  std::snprintf(text, sizeof text, "{\"id\":\"%d\",\"name\":\"%s\",\"price\":\"%.2f\"}", id,
                jsonEscaped(packName(id)).c_str(), static_cast<double>(pack.second));
  return text;
}

void BankLayer::purchase(int id) {
  int playerId = 0;
  if (!playerNumber(GameState::sharedGameState()->getPlayerState()->getPlayerId(), playerId)) {
    engine::log("bank: the player id is no number; no payment started");
    toast(kPurchaseFailedText);
    return;
  }
  const std::string order = orderText(id);
  const bool started = paymentStart() ? paymentStart()(order, playerId) : CPlatfromsJNI::purchase(order, playerId);
  if (!started) {
    engine::log("bank: the payment could not be started");
    toast(kPurchaseFailedText);
    return;
  }
  // A second purchase finds the poll of the first still scheduled; taking it down first keeps it
  // to one.
  unschedule(engine::memberCallback<&BankLayer::onPurchaseState>());
  schedule(engine::memberCallback<&BankLayer::onPurchaseState>());
}

void BankLayer::onPurchaseState(float /*dt*/) {
  GameState* game = GameState::sharedGameState();
  if (!game->getPurchaseState()) return;
  // Lowered before the refresh, so that a flag raised during or after it stays up for the next
  // frame. The poll is not unscheduled here, because the credit for a later payment is noticed the
  // same way.
  game->setPurchaseState(false);
  if (StoreLayer* frame = store()) frame->updateUserMoney();
}
