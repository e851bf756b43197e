/*
 * Runs the level HUD: it copies values from GameState and SingleLevelState into labels and two
 * bars, and turns button taps into screens added to the parent scene. A tick each second regrows
 * strength and redraws it, while the other update methods redraw when called. Buttons and bars are
 * retained here and released in the destructor; the labels live as children. Except for the map
 * button, a handler first looks for its screen's tag, so a second tap adds no duplicate.
 */
#include "game/PVEInfoLayer.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/LabelAtlas.h"
#include "engine/Menu.h"
#include "engine/ProgressTimer.h"
#include "engine/base/Clock.h"
#include "engine/base/Create.h"
#include "engine/base/MemberCallback.h"
#include "game/DesignPoint.h"
#include "game/GameLayer.h"
#include "game/GameSceneAnimationLayer.h"
#include "game/PassTipsLayer.h"
#include "game/PauseLayer.h"
#include "menus/MapLayer.h"
#include "social/ShareLayer.h"
#include "menus/StoreLayer.h"
#include "persist/PlayerState.h"
#include "persist/UserRecord.h"
#include "persist/sgpgz.h"
#include "rules/GameState.h"
#include "rules/SingleLevelState.h"
#include "toolkit/Music.h"
#include "toolkit/NodeTags.h"

namespace {

constexpr int kHudMenuZ = 2;
constexpr int kBarZ = 3;
constexpr int kLevelLabelZ = 5;
constexpr int kLabelZ = 3;
// Sets how fast the strength bar fills. The points themselves are added by regrowStrength(), which
// does not read this value.
constexpr int kStrengthSecondsPerPoint = 60;
const engine::Color3B kLabelColour(255, 255, 0);

const IniConf* hudEntries() { return GameInfo::shareGameInfo()->getLayout("ui_02.ini", "51"); }

std::string number(int value) { return std::to_string(value); }

// Returns null if the frame or the timer cannot be made. A returned bar carries an extra
// reference, which the destructor gives back through the member that holds it.
engine::ProgressTimer* bar(const char* frameName, float x, float y) {
  engine::Sprite* fill = engine::Sprite::createWithSpriteFrameName(frameName);
  if (fill == nullptr) return nullptr;
  engine::ProgressTimer* timer = engine::ProgressTimer::create(fill);
  if (timer == nullptr) return nullptr;
  timer->setType(engine::ProgressTimerType::Bar);
  // The midpoint at x 0 with change along x alone makes the bar grow from its left edge to the
  // right.
  timer->setMidpoint(engine::Point(0.0f, 0.0f));
  timer->setBarChangeRate(engine::Point(1.0f, 0.0f));
  timer->setPosition(designPoint(x, y));
  timer->retain();
  return timer;
}

}  // namespace

PVEInfoLayer* PVEInfoLayer::create() { return engine::create<PVEInfoLayer>(); }

PVEInfoLayer::~PVEInfoLayer() {
  for (engine::Ref* held : std::initializer_list<engine::Ref*>{
           m_mapButton, m_passTipButton, m_pauseButton, m_storeButton, m_shareButton, m_scoreBar, m_strengthBar}) {
    // A button or bar that could not be created is still null here.
    if (held != nullptr) held->release();
  }
}

bool PVEInfoLayer::init() {
  if (hudEntries() == nullptr || !BasicLayer::init()) return false;
  m_scoreBar = bar("k08_2.png", 641.0f, 436.0f);
  if (m_scoreBar != nullptr) addChild(m_scoreBar, kBarZ);
  // Comes after the score bar is made, because initScores() ends in updateScore(), which sets the
  // bar's fill. In the other order the bar would stay unset until the score was next updated.
  initScores();
  // Taps beside the buttons go on to the board; the board's back key table
  // speaks for the level.
  setTouchEnabled(false);
  setKeypadEnabled(false);
  // Called once by hand, as the schedule below first fires after a second. The layer normally has
  // no parent yet at this point, so strength regrows through GameState rather than the board.
  addStrength(0.0f);
  updateStrength();
  schedule(engine::memberCallback<&PVEInfoLayer::addStrength>(), 1.0f);
  return true;
}

void PVEInfoLayer::initSprites() {
  static const int kBackPictures[] = {0, 2, 3, 5, 6, 7, 8, 10, 11, 16};
  // Drawn at z 4, over the bars and labels at 3. The level label uses the position of entry 4, one
  // of these pictures, and therefore sits at z 5.
  static const int kFrontPictures[] = {4, 12, 9};
  const IniConf* entries = hudEntries();
  for (int index : kBackPictures) {
    if (engine::Sprite* sprite = createSprite(entries, index)) addChild(sprite, 0);
  }
  for (int index : kFrontPictures) {
    if (engine::Sprite* sprite = createSprite(entries, index)) addChild(sprite, 4);
  }
  m_strengthBar = bar("k05_2.png", 635.0f, 367.0f);
  if (m_strengthBar != nullptr) addChild(m_strengthBar, kBarZ);
}

// Takes an extra reference, so the members stay valid even if the menu lets its items go; the
// destructor releases it.
engine::MenuItemSprite* PVEInfoLayer::addButton(const IniConf* entries, int index, engine::MenuCallback handler) {
  engine::MenuItemSprite* item = createMenuItem(entries, index, handler);
  if (item != nullptr) item->retain();
  return item;
}

void PVEInfoLayer::initMenu() {
  const IniConf* entries = hudEntries();
  m_mapButton = addButton(entries, 13, engine::memberCallback<&PVEInfoLayer::onMapClick>());
  m_passTipButton = addButton(entries, 15, engine::memberCallback<&PVEInfoLayer::onPassTipClick>());
  m_pauseButton = addButton(entries, 1, engine::memberCallback<&PVEInfoLayer::onPauseClick>());
  m_storeButton = addButton(entries, 14, engine::memberCallback<&PVEInfoLayer::onStoreClick>());
  m_shareButton = addButton(entries, 19, engine::memberCallback<&PVEInfoLayer::onShareClick>());
  std::vector<engine::MenuItem*> items;
  // Buttons that failed to load are left out, and the menu works with the rest.
  for (engine::MenuItemSprite* item : {m_mapButton, m_passTipButton, m_pauseButton, m_storeButton, m_shareButton}) {
    if (item != nullptr) items.push_back(item);
  }
  engine::Menu* menu = engine::Menu::createWithArray(items);
  if (menu == nullptr) return;
  // With the menu at the origin, the items' own positions are positions in the layer.
  menu->setPosition(engine::Point(0.0f, 0.0f));
  addChild(menu, kHudMenuZ, tags::kScreenMenu);
}

void PVEInfoLayer::initScores() {
  const IniConf* entries = hudEntries();
  // Makes a label reading "0" at a layout entry's position. It may return null, which is why the
  // update methods test their label before writing to it.
  auto label = [this, entries](int entry, const engine::Point& anchor, const engine::Color3B& colour, int z) {
    engine::LabelAtlas* made = engine::LabelAtlas::create("0", "n2.png", 16, 14, '0');
    if (made == nullptr) return made;
    made->setAnchorPoint(anchor);
    made->setColor(colour);
    made->setPosition(designPoint(entries[entry].pos.x, entries[entry].pos.y));
    addChild(made, z);
    return made;
  };
  m_levelLabel = label(4, engine::Point(0.4f, 0.2f), engine::Color3B(255, 255, 255), kLevelLabelZ);
  m_scoreLabel = label(6, engine::Point(0.5f, 0.5f), kLabelColour, kLabelZ);
  m_strengthLabel = label(8, engine::Point(0.5f, 0.5f), kLabelColour, kLabelZ);
  m_goldLabel = label(11, engine::Point(0.5f, 0.5f), kLabelColour, kLabelZ);
  // Replaces the placeholder zeros; these calls have to follow the creation of the labels.
  updateGold();
  updateStrength();
  updateScore();
  updateLevel();
}

GameLayer* PVEInfoLayer::board() const {
  engine::Node* parent = getParent();
  return parent == nullptr ? nullptr : dynamic_cast<GameLayer*>(parent->getChildByTag(tags::kBoard));
}

void PVEInfoLayer::updateScore() {
  const int score = GameState::sharedGameState()->getPlayerState()->getScore();
  if (m_scoreLabel != nullptr) m_scoreLabel->setString(number(score));
  const int pass = SingleLevelState::sharedSingleLevel()->getCurrentLevelPassScore();
  if (m_scoreBar != nullptr) {
    // The score is capped at the pass score: with a pass score of 2000, a score of 500 fills 25
    // percent and 3000 fills 100. A pass score of 0 or less shows a full bar and avoids dividing
    // by zero.
    m_scoreBar->setPercentage(pass > 0 ? static_cast<float>(std::min(pass, score)) / static_cast<float>(pass) * 100.0f
                                       : 100.0f);
  }
}

void PVEInfoLayer::updateGold() {
  if (m_goldLabel != nullptr) m_goldLabel->setString(number(GameState::sharedGameState()->getPlayerState()->getGold()));
}

void PVEInfoLayer::updateFlyGold(int coinsStillFlying) {
  constexpr int kGoldPerCoin = 100;
  // With 1500 gold in the state and 3 coins in the air the label reads 1200, and it reaches 1500
  // when the count gets to 0. The state itself is not changed.
  const int gold = GameState::sharedGameState()->getPlayerState()->getGold() - coinsStillFlying * kGoldPerCoin;
  if (m_goldLabel != nullptr) m_goldLabel->setString(number(gold));
}

void PVEInfoLayer::updateStrength() {
  GameState* state = GameState::sharedGameState();
  char text[32];
  // The ';' is there for its glyph: its code 59 less 48 for '0' picks slot 11 of the number atlas,
  // so replacing it with another sign would draw a different slot.
  std::snprintf(text, sizeof text, "%d;%d", state->getPlayerState()->getStrength(), state->getMaxStrength());
  if (m_strengthLabel != nullptr) m_strengthLabel->setString(text);
}

void PVEInfoLayer::updateLevel() {
  const int level = SingleLevelState::sharedSingleLevel()->getCurrentLevel();
  if (m_levelLabel != nullptr)
    m_levelLabel->setString(level == SingleLevelState::kTutorialLevel ? "0" : number(level - 2));
}

void PVEInfoLayer::addStrength(float /*delta*/) {
  GameState* state = GameState::sharedGameState();
  // Read before the regrowth, so that the comparison below can tell whether this tick added a
  // point.
  const int before = state->getPlayerState()->getStrength();
  // With a board in the scene the regrowth goes through its move sequence; without one, as during
  // init(), the state is asked directly.
  if (GameLayer* view = board()) {
    view->moveSequence().regrowStrength();
  } else {
    state->regrowStrength();
  }
  updateStrength();
  if (m_strengthBar == nullptr) return;
  // A point just came back: the bar shows it full rather than the new minute.
  const bool grew = state->getPlayerState()->getStrength() > before;
  if (grew || state->getPlayerState()->getStrength() >= state->getMaxStrength()) {
    m_strengthBar->setPercentage(100.0f);
    return;
  }
  // A clock that stands behind the stored game time counts as no time elapsed, which keeps the
  // percentage from going negative.
  const long elapsed = std::max(0L, engine::now() - state->getGameTime());
  // The remainder keeps the part of the current minute: 150 elapsed seconds leave 30, which fills
  // the bar to 50 percent.
  m_strengthBar->setPercentage(static_cast<float>(elapsed % kStrengthSecondsPerPoint) /
                               static_cast<float>(kStrengthSecondsPerPoint) * 100.0f);
}

void PVEInfoLayer::setButtonsEnabled(bool enabled) {
  for (engine::MenuItemSprite* item : {m_mapButton, m_passTipButton, m_pauseButton, m_storeButton, m_shareButton}) {
    if (item != nullptr) item->setEnabled(enabled);
  }
}

void PVEInfoLayer::forbidMenu() { setButtonsEnabled(false); }

// Switching is not counted. One call undoes any number of forbidMenu() calls and also turns on a
// store or map button that was disabled by itself.
void PVEInfoLayer::enableMenu() { setButtonsEnabled(true); }

void PVEInfoLayer::setStoreMenuEnable(bool enabled) {
  if (m_storeButton != nullptr) m_storeButton->setEnabled(enabled);
}

void PVEInfoLayer::setMapMenuEnable(bool enabled) {
  if (m_mapButton != nullptr) m_mapButton->setEnabled(enabled);
}

void PVEInfoLayer::onMapClick(engine::Ref* /*sender*/) {
  Music::playClickMenuEffect();
  backToMap();
}

// The order matters here: the level is saved, then saving is switched off, then the map opens.
// Without a parent scene nothing happens, not even the save.
void PVEInfoLayer::backToMap() {
  engine::Node* gameScene = getParent();
  if (gameScene == nullptr) return;
  GameState* state = GameState::sharedGameState();
  // Starts at 0, so a read that leaves it untouched counts as stage 0. In that stage leaving for
  // the map also ends the tutorial: stage 2 is stored and the overlay is taken down.
  int stage = 0;
  sgpgz::GetIntByKey(UserRecord::kKey, UserRecord::kIntroStage, stage);
  if (stage == 0) {
    sgpgz::AlterData(UserRecord::kKey, UserRecord::kIntroStage, 2);
    gameScene->removeChildByTag(tags::kTutorialOverlay);
  }
  // The sequence saves the running level unless it has ended; after that
  // going to the background saves nothing more.
  if (GameLayer* view = board()) {
    view->moveSequence().leaveLevel();
  } else if (state->getSaveState()) {
    state->saveAchievementInfo();
    state->saveCurrentLevelInfo();
  }
  // Has to come after the block above, whose branch without a board tests this flag before saving.
  state->setSaveState(false);
  gameScene->addChild(MapLayer::createFromLevel(), zorders::kLevelMap, tags::kLevelMap);
  // The HUD stays in the scene under the map, so its buttons are disabled for as long as the map
  // is in front.
  forbidMenu();
}

void PVEInfoLayer::onPassTipClick(engine::Ref* /*sender*/) {
  Music::playClickMenuEffect();
  engine::Node* gameScene = getParent();
  if (gameScene == nullptr || gameScene->getChildByTag(tags::kLevelTaskScreen) != nullptr) return;
  gameScene->addChild(PassTipsLayer::create(), zorders::kLevelTaskScreen, tags::kLevelTaskScreen);
}

void PVEInfoLayer::onPauseClick(engine::Ref* /*sender*/) {
  Music::playClickMenuEffect();
  engine::Node* gameScene = getParent();
  if (gameScene == nullptr || gameScene->getChildByTag(tags::kPauseDialog) != nullptr) return;
  gameScene->addChild(PauseLayer::create(), zorders::kPauseDialog, tags::kPauseDialog);
  GameState* state = GameState::sharedGameState();
  // Pausing stores the progress as well, but not once the flag is off, for instance after
  // backToMap().
  if (state->getSaveState()) {
    state->saveAchievementInfo();
    state->saveCurrentLevelInfo();
  }
}

void PVEInfoLayer::onStoreClick(engine::Ref* /*sender*/) {
  Music::playClickMenuEffect();
  engine::Node* gameScene = getParent();
  if (gameScene == nullptr || gameScene->getChildByTag(tags::kStore) != nullptr) return;
  // Nothing in this handler turns the buttons on again; that takes a later enableMenu().
  forbidMenu();
  gameScene->addChild(StoreLayer::create(), zorders::kStore, tags::kStore);
}

void PVEInfoLayer::onShareClick(engine::Ref* /*sender*/) {
  Music::playClickMenuEffect();
  engine::Node* gameScene = getParent();
  if (gameScene == nullptr || gameScene->getChildByTag(tags::kShareScreen) != nullptr) return;
  // The message is text 132 followed directly by the player's invite code.
  const std::string message =
      GameInfo::shareGameInfo()->getText(132) + GameState::sharedGameState()->getPlayerState()->getInviteCode();
  ShareLayer::open(gameScene, message);
}

void PVEInfoLayer::addSceneAnimation(engine::Node* hud) {
  // If the animation cannot be created, the HUD simply goes without it.
  if (GameSceneAnimationLayer* animation = GameSceneAnimationLayer::create()) {
    hud->addChild(animation, zorders::kSceneAnimation, tags::kSceneAnimation);
  }
}
