/*
 * Leads the player through a list of steps, each advanced by an accepted tap. touchBegan checks
 * the tap against the current step, updates hand, hint and marker, and passes the tap to the board
 * if the step says so. A step can also start a one-second pause, or enable the store button, after
 * which two scheduled checks wait for the store to appear and then to go. Positions are design
 * coordinates, mapped to the screen as they are applied.
 */
#include "game/TutorialLayer.h"

#include "data/GameInfo.h"
#include "engine/ActionMove.h"
#include "engine/Director.h"
#include "engine/LabelTTF.h"
#include "engine/Repeat.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "engine/TouchDispatcher.h"
#include "engine/base/BusyMarks.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/base/MemberCallback.h"
#include "game/GameLayer.h"
#include "game/PVEInfoLayer.h"
#include "game/TutorialSteps.h"
#include "menus/StoreLayer.h"
#include "menus/StoreSliderLayer.h"
#include "toolkit/LayoutManager.h"
#include "toolkit/NodeTags.h"
#include "toolkit/ScreenEvents.h"
#include "toolkit/SquareLayer.h"

namespace {

constexpr const char* kHandFrame = "h02.png";
constexpr const char* kMarkerFrame = "a10_02.png";
constexpr int kPartsZ = 1;
constexpr int kTextZ = 2;
constexpr float kBobSeconds = 0.4f;
constexpr float kBobReach = 10.0f;
constexpr float kPauseSeconds = 1.0f;

const engine::Point kStartHand(550.0f, 290.0f);
const engine::Point kStoreHand(390.0f, 290.0f);
const engine::Point kAfterPurchaseHand(255.0f, 320.0f);
const MapPoint kBoughtItemCell(2, 3);

engine::Point mapped(float x, float y) { return LayoutManager::sharedLayoutManager()->toRealPosition(x, y); }

}  // namespace

TutorialLayer* TutorialLayer::create() { return engine::create<TutorialLayer>(); }

TutorialLayer::~TutorialLayer() {
  if (m_hand != nullptr) m_hand->release();
}

bool TutorialLayer::init() {
  if (!engine::Layer::init()) return false;
  m_hand = engine::Sprite::createWithSpriteFrameName(kHandFrame);
  if (m_hand == nullptr) {
    // The steps still work; only the pointing is lost.
    engine::log("tutorial: frame %s is missing; the tutorial shows no hand", kHandFrame);
  } else {
    // This extra reference, released in the destructor, keeps m_hand valid even if the sprite is
    // taken out of the layer.
    m_hand->retain();
    addChild(m_hand, kPartsZ);
    moveHand(kStartHand);
  }
  setLabelString(GameInfo::shareGameInfo()->getText(kTutorialWelcomeHint.text), kTutorialWelcomeHint.at);
  setTouchEnabled(true);
  return true;
}

void TutorialLayer::setLabelString(const std::string& text, const engine::Point& position) {
  removeChildByTag(kFrameTag);
  removeChildByTag(kTextTag);
  engine::LabelTTF* label = engine::LabelTTF::create(text, "", kHintFontSize);
  if (label == nullptr) return;
  float width = label->getContentSize().width;
  float height = label->getContentSize().height;
  if (width > kHintWrapWidth) {
    // The line count is estimated from the one-line width: a text 2.5 times the wrap width gets
    // int(2.5) + 1 = 3 lines. An exact multiple gets one more, so 2.0 also gives 3.
    height *= static_cast<float>(static_cast<int>(width / kHintWrapWidth) + 1);
    width = kHintWrapWidth;
    label->setDimensions(engine::Size(width, height));
    label->setHorizontalAlignment(engine::TextHAlignment::Left);
  }
  const int columns = static_cast<int>(width / SquareLayer::kTileSize);
  const int rows = static_cast<int>(height / SquareLayer::kTileSize);
  if (SquareLayer* frame = SquareLayer::createWithSize(columns, rows)) {
    frame->setAnchorPoint(engine::Point(0.0f, 0.0f));
    frame->setPosition(mapped(position.x, position.y));
    addChild(frame, kPartsZ, kFrameTag);
  }
  const float tile = SquareLayer::kTileSize;
  label->setColor(engine::Color3B(0, 0, 0));
  label->setAnchorPoint(engine::Point(0.0f, 0.0f));
  // Centres the text in a height of `rows` plus two tiles. A text 2.5 tiles high has 2 rows, so
  // the height is 4 tiles and the text starts (4 - 2.5) / 2 = 0.75 tile above the lower edge.
  label->setPosition(
      mapped(position.x + tile, position.y + (tile * static_cast<float>(rows) + 2.0f * tile - height) / 2.0f));
  addChild(label, kTextZ, kTextTag);
}

void TutorialLayer::moveHand(const engine::Point& design) {
  if (m_hand == nullptr) return;
  // The old bob must stop first: MoveBy is relative, so two loops would add up. The new one goes
  // 10 down and 10 up in 0.8 seconds and ends each round where it began.
  m_hand->stopAllActions();
  m_hand->setPosition(mapped(design.x, design.y));
  m_hand->runAction(engine::RepeatForever::create(
      engine::Sequence::create({engine::MoveBy::create(kBobSeconds, engine::Point(0.0f, -kBobReach)),
                                engine::MoveBy::create(kBobSeconds, engine::Point(0.0f, kBobReach))})));
}

void TutorialLayer::placeMarker(const MapPoint& cell) {
  removeMarker();
  engine::Sprite* marker = engine::Sprite::createWithSpriteFrameName(kMarkerFrame);
  if (marker == nullptr) {
    engine::log("tutorial: frame %s is missing; cell (%d, %d) is not marked", kMarkerFrame, cell.x, cell.y);
    return;
  }
  const engine::Rect rect = tutorialCellRect(cell.x, cell.y);
  marker->setAnchorPoint(engine::Point(0.0f, 0.0f));
  marker->setPosition(mapped(rect.origin.x, rect.origin.y));
  addChild(marker, kPartsZ, kMarkerTag);
}

void TutorialLayer::removeMarker() { removeChildByTag(kMarkerTag); }

void TutorialLayer::startPause() {
  // A pause started while one runs counts its second afresh.
  m_pauseTime = 0.0f;
  m_touchAllowed = false;
  engine::markBusy(this);
  if (!isScheduled(engine::memberCallback<&TutorialLayer::countTime>())) schedule<&TutorialLayer::countTime>();
}

void TutorialLayer::countTime(float delta) {
  m_touchAllowed = false;
  m_pauseTime += delta;
  // At 0.4 seconds a call, 0.4 and 0.8 keep waiting and 1.2 ends the pause, so it can run over by
  // up to one call.
  if (m_pauseTime < kPauseSeconds) return;
  unschedule<&TutorialLayer::countTime>();
  m_pauseTime = 0.0f;
  m_touchAllowed = true;
  engine::markIdle(this);
}

// Polls until the store is in the scene, then prepares its list, changes the hint and hands over
// to ifPurchase.
void TutorialLayer::ifClickStore(float /*delta*/) {
  engine::Node* gameScene = getParent();
  engine::Node* store = gameScene == nullptr ? nullptr : gameScene->getChildByTag(tags::kStore);
  if (store == nullptr) return;
  if (auto* list = dynamic_cast<StoreSliderLayer*>(store->getChildByTag(StoreLayer::kListTag))) {
    list->tutorial();
  } else {
    engine::log("tutorial: the store has no item list; its items stay as they are");
  }
  moveHand(kStoreHand);
  setLabelString(GameInfo::shareGameInfo()->getText(kTutorialStoreHint.text), kTutorialStoreHint.at);
  unschedule<&TutorialLayer::ifClickStore>();
  schedule<&TutorialLayer::ifPurchase>();
}

void TutorialLayer::ifPurchase(float /*delta*/) {
  engine::Node* gameScene = getParent();
  // The store's removal is the signal to go on; m_purchaseDone then lets steps guarded by STORE
  // proceed.
  if (gameScene != nullptr && gameScene->getChildByTag(tags::kStore) != nullptr) return;
  moveHand(kAfterPurchaseHand);
  setLabelString(GameInfo::shareGameInfo()->getText(kTutorialPurchaseHint.text), kTutorialPurchaseHint.at);
  placeMarker(kBoughtItemCell);
  if (PVEInfoLayer* info = hud()) info->forbidMenu();
  m_purchaseDone = true;
  unschedule<&TutorialLayer::ifPurchase>();
}

void TutorialLayer::registerWithTouchDispatcher() {
  // The last argument makes this layer swallow the touches it claims, and touchBegan claims every
  // one, so the board gets its taps through the explicit call there.
  engine::Director::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, touchpriority::kTutorial, true);
}

bool TutorialLayer::touchBegan(engine::Touch* touch) {
  const std::vector<TutorialStep>& steps = tutorialSteps();
  if (m_step < 0 || m_step >= static_cast<int>(steps.size())) return true;
  const TutorialStep& step = steps[static_cast<std::size_t>(m_step)];
  // A negative tap.x means the step accepts a tap anywhere; otherwise a tap outside the cell is
  // swallowed and the step stays.
  if (step.tap.x >= 0 && !tutorialCellContains(step.tap, convertTouchToNodeSpace(touch))) return true;
  if (step.guard == TutorialGuard::PAUSE && !m_touchAllowed) return true;
  if (step.guard == TutorialGuard::STORE && !m_purchaseDone) return true;
  GameLayer* view = board();
  // A tap the board would drop while a move still animates would leave the
  // tutorial one step ahead of the board.
  if (step.passesOn && view != nullptr && !view->acceptsTouches()) return true;

  if (step.removesMarker) removeMarker();
  if (step.hand.x >= 0.0f) moveHand(step.hand);
  if (step.text != 0) setLabelString(GameInfo::shareGameInfo()->getText(step.text), step.textAt);
  if (step.marker.x >= 0) placeMarker(step.marker);
  // Past every refusal, the step is used up. `step` still refers to the old entry, so the lines
  // below read the step just taken.
  ++m_step;
  if (step.passesOn && view != nullptr) view->touchBegan(touch);
  if (step.startsPause) startPause();
  switch (step.extra) {
    case TutorialExtra::OPEN_STORE:
      if (PVEInfoLayer* info = hud()) info->setStoreMenuEnable(true);
      // The tap only enables the store button; the polling notices when the store has actually
      // opened.
      schedule<&TutorialLayer::ifClickStore>();
      break;
    case TutorialExtra::OPEN_MAP:
      if (PVEInfoLayer* info = hud()) info->setMapMenuEnable(true);
      break;
    case TutorialExtra::NONE:
      break;
  }
  return true;
}

void TutorialLayer::touchEnded(engine::Touch* /*touch*/) {
  if (PVEInfoLayer* info = hud()) info->updateStrength();
}

void TutorialLayer::onEnter() {
  engine::Layer::onEnter();
  ScreenEvents::screenShown(*this);
}

void TutorialLayer::onExit() {
  // Leaving during a pause would otherwise keep the busy mark, as countTime clears it only when
  // the second is over.
  engine::markIdle(this);
  engine::Layer::onExit();
}

// Null when this layer has no parent or the tagged sibling is missing or of another class, so
// callers test the result.
GameLayer* TutorialLayer::board() const {
  engine::Node* parent = getParent();
  return parent == nullptr ? nullptr : dynamic_cast<GameLayer*>(parent->getChildByTag(tags::kBoard));
}

PVEInfoLayer* TutorialLayer::hud() const {
  engine::Node* parent = getParent();
  return parent == nullptr ? nullptr : dynamic_cast<PVEInfoLayer*>(parent->getChildByTag(tags::kLevelHud));
}
