/*
 * Builds the level map from one layout table and the player's finished level, then turns a tap on
 * a button into a started level. The entry's place in the table decides everything: the first 27
 * entries become buttons, the rest trail pieces, and a button's tag is the level it starts. The
 * create functions differ only in the intro stage they hand to initWithStage, which adds the
 * picture, builds the buttons and takes over touches and keys. The finished level is read once
 * while building, so a map already on screen does not follow later progress.
 */
#include "menus/MapLayer.h"

#include <algorithm>
#include <vector>

#include "data/GameInfo.h"
#include "engine/ActionScale.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/Repeat.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "game/GameSceneSetup.h"
#include "menus/MenuLayer.h"
#include "persist/UserRecord.h"
#include "persist/sgpgz.h"
#include "rules/GameState.h"
#include "rules/SingleLevelState.h"
#include "toolkit/LayoutManager.h"
#include "toolkit/Music.h"
#include "toolkit/NodeTags.h"
#include "toolkit/ScreenEvents.h"
#include "toolkit/SceneFlow.h"
#include "toolkit/TipsLayer.h"

namespace {

constexpr int kFirstButtonEntry = 0;
// Entries 0 to 24 are the story buttons, which start levels 3 to 27.
constexpr int kLastLevelEntry = 24;
constexpr int kLockedAreaEntry = 25;
constexpr int kEndlessEntry = 26;
constexpr int kFirstTrailEntry = 27;
constexpr int kLastTrailEntry = 50;
/// Entry e of the level buttons starts level e + 3.
constexpr int kLevelOfFirstEntry = 3;
constexpr int kFirstStoryLevel = 3;
/// The intro stage from which the player has been through the intro.
constexpr int kIntroBehind = 2;
/// Trail stretch j shows once the finished level reaches j - 23.
constexpr int kTrailLevelOffset = 23;
/// Tags of the trail sprites: the entry's number past this base.
constexpr int kTrailTagBase = 1000;
constexpr int kLockedMessage = 95;
constexpr int kMessageZ = 10;
constexpr int kButtonZ = 2;
constexpr int kTrailZ = 1;
constexpr float kPulseScale = 1.4f;
constexpr float kPulseSeconds = 1.0f;
constexpr const char* kMapPicture = "map01.jpg";

const engine::Color3B kPressedShade(178, 178, 178);  // 0.7 of each channel
const engine::Color3B kLockedTint(128, 128, 128);

// The numbers are layout entries, not levels: 5 here is the button of level 8.
bool drawnFlipped(int entry) {
  static const int kFlipped[] = {5, 6, 7, 8, 9, 10, 11, 12, 14, 15, 16, 18, 19, 22, 23};
  return std::find(std::begin(kFlipped), std::end(kFlipped), entry) != std::end(kFlipped);
}

// Story levels begin at 3, which leaves tags 1 and 2 free for the two special buttons. Entry 0
// gets tag 3 and entry 24 gets tag 27.
int tagOfEntry(int entry) {
  if (entry == kLockedAreaEntry) return MapLayer::kLockedAreaTag;
  if (entry == kEndlessEntry) return MapLayer::kEndlessTag;
  return entry + kLevelOfFirstEntry;
}

engine::Sprite* framedSprite(const std::string& frame, bool flipX) {
  engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
  if (sprite != nullptr) sprite->setFlipX(flipX);
  return sprite;
}

// A profile without the field counts as stage 0, before the intro, and so gets the empty map.
int readIntroStage() {
  int stage = 0;
  if (!sgpgz::GetIntByKey(UserRecord::kKey, UserRecord::kIntroStage, stage)) return 0;
  return stage;
}

}  // namespace

MapLayer* MapLayer::create() { return createWithStage(readIntroStage()); }

MapLayer* MapLayer::createFromLevel() { return createWithStage(kIntroBehind); }

// The finished level doubles as the highest open one. A new profile with 0 still gets level 3,
// while 12 gives 12.
int MapLayer::levelToPlay() {
  return std::max(kFirstStoryLevel, SingleLevelState::sharedSingleLevel()->getFinishedLevel());
}

MapLayer* MapLayer::createWithStage(int introStage) {
  return engine::createWith<MapLayer>(&MapLayer::initWithStage, introStage);
}

bool MapLayer::initWithStage(int introStage) {
  if (!engine::Layer::init()) return false;
  m_introStage = introStage;
  if (engine::Sprite* picture = engine::Sprite::create(kMapPicture)) {
    picture->setPosition(LayoutManager::sharedLayoutManager()->toRealPosition(400.0f, 240.0f));
    addChild(picture, 0);
  }
  initButtons();
  setTouchPriority(touchpriority::kLevelMap);
  setSwallowsTouches(true);
  setTouchEnabled(true);
  setKeypadEnabled(true);
  return true;
}

void MapLayer::initButtons() {
  // Before the intro the map stays empty: the comic and the tutorial come first.
  if (m_introStage == 0) return;
  int count = 0;
  const IniConf* entries = GameInfo::shareGameInfo()->getLayout("map01.ini", "map01", &count);
  // The loops below index the table up to entry 50 without further checks, so a table with fewer
  // than 51 entries must be refused here.
  if (entries == nullptr || count <= kLastTrailEntry) {
    engine::log("level map: map01.ini holds %d entries, %d needed; the map shows no levels", count,
                kLastTrailEntry + 1);
    return;
  }
  const int finished = SingleLevelState::sharedSingleLevel()->getFinishedLevel();
  LayoutManager* layout = LayoutManager::sharedLayoutManager();

  for (int entry = kFirstButtonEntry; entry <= kEndlessEntry; ++entry) {
    const bool flip = drawnFlipped(entry);
    // Each state of the button needs a sprite of its own, since only the pressed one is darkened.
    engine::Sprite* normal = framedSprite(entries[entry].image, flip);
    engine::Sprite* pressed = framedSprite(entries[entry].image, flip);
    if (normal == nullptr || pressed == nullptr) continue;
    pressed->setColor(kPressedShade);
    engine::MenuItemSprite* button = engine::MenuItemSprite::create(normal, pressed, nullptr, nullptr);
    if (button == nullptr) continue;
    const int tag = tagOfEntry(entry);
    button->setTag(tag);
    button->setCallback([this](engine::Ref* sender) { onLevelChooseClick(sender); });
    button->setAnchorPoint(engine::Point(0.5f, 0.5f));
    button->setPosition(layout->toRealPosition(entries[entry].pos));
    // With finished level 10, buttons 3 to 9 show plainly, 10 pulses, and 11 to 27 are tinted and
    // hidden. The locked area and endless buttons skip this test and are always shown.
    if (entry <= kLastLevelEntry) {
      if (tag > finished) {
        button->setColor(kLockedTint);
        button->setVisible(false);
      } else if (tag == finished) {
        // Growing and shrinking take a second each and end at scale 1, so the loop repeats without
        // a jump.
        auto* pulse = engine::RepeatForever::create(engine::Sequence::createWithTwoActions(
            engine::ScaleTo::create(kPulseSeconds, kPulseScale), engine::ScaleTo::create(kPulseSeconds, 1.0f)));
        pulse->setTag(kPulseTag);
        button->runAction(pulse);
      }
    }
    // Every button sits in a menu of its own, so levelButton has to look through the menus rather
    // than among the layer's direct children.
    engine::Menu* menu = engine::Menu::createWithItem(button);
    if (menu == nullptr) continue;
    menu->setPosition(layout->toRealPosition(0.0f, 0.0f));
    addChild(menu, kButtonZ);
  }

  const float designHeight = GameInfo::getDesignSize().height;
  for (int entry = kFirstTrailEntry; entry <= kLastTrailEntry; ++entry) {
    engine::Sprite* piece = framedSprite(entries[entry].image, false);
    if (piece == nullptr) continue;
    piece->setAnchorPoint(engine::Point(0.0f, 1.0f));
    // These entries count their y from the top of the screen.
    piece->setPosition(layout->toRealPosition(entries[entry].pos.x, designHeight - entries[entry].pos.y));
    // Entry 27 shows from finished level 4 and entry 50 from level 27, so a stretch appears
    // together with the level button it belongs to.
    piece->setVisible(finished >= entry - kTrailLevelOffset);
    addChild(piece, kTrailZ, kTrailTagBase + entry);
  }
}

// Hidden buttons are found too, so a result does not mean that the level is open. The cast passes
// over the picture and the trail pieces.
engine::MenuItem* MapLayer::levelButton(int level) const {
  for (engine::Node* child : getChildren()) {
    auto* menu = dynamic_cast<engine::Menu*>(child);
    if (menu == nullptr) continue;
    if (auto* button = dynamic_cast<engine::MenuItem*>(menu->getChildByTag(level))) return button;
  }
  return nullptr;
}

engine::Node* MapLayer::trailPiece(int entry) const { return getChildByTag(kTrailTagBase + entry); }

// The locked area returns early and leaves the map up. Every other tag goes to startLevel, the
// endless button's 2 included.
void MapLayer::onLevelChooseClick(engine::Ref* sender) {
  Music::playClickMenuEffect();
  auto* button = dynamic_cast<engine::Node*>(sender);
  if (button == nullptr) return;
  const int level = button->getTag();
  if (level == kLockedAreaTag) {
    addChild(TipsLayer::create(GameInfo::shareGameInfo()->getText(kLockedMessage).c_str()), kMessageZ);
    return;
  }
  // The parent is fetched while the map is still attached to it. Removing the map comes last
  // because it can destroy this object, so no member may be used afterwards.
  engine::Node* gameScene = getParent();
  if (gameScene == nullptr) return;
  GameState::sharedGameState()->setSaveState(true);
  startLevel(gameScene, level);
  removeFromParentAndCleanup(true);
}

// Claiming each touch, together with the swallowing set in initWithStage, keeps it from reaching
// the board below.
bool MapLayer::touchBegan(engine::Touch* /*touch*/) { return true; }

void MapLayer::keyBackClicked() { SceneFlow::showMainScene(MenuLayer::create(), tags::kMainMenu); }

void MapLayer::onEnter() {
  engine::Layer::onEnter();
  ScreenEvents::screenShown(*this);
}
