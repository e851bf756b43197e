// The board view: building it, the frame table, the input guards and the
// board drawn from the rules at a level's start.
#include "game/GameLayer.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "data/GameInfo.h"
#include "engine/ActionMove.h"
#include "engine/ActionRotate.h"
#include "engine/ActionScale.h"
#include "engine/Director.h"
#include "engine/LabelAtlas.h"
#include "engine/LabelTTF.h"
#include "engine/Repeat.h"
#include "engine/Sequence.h"
#include "engine/SpriteBatchNode.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Touch.h"
#include "engine/TouchDispatcher.h"
#include "engine/base/Assert.h"
#include "engine/base/BusyMarks.h"
#include "engine/base/Create.h"
#include "engine/base/EventLine.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "game/DesignPoint.h"
#include "game/PVEInfoLayer.h"
#include "persist/PlayerState.h"
#include "rules/GameState.h"
#include "rules/SingleLevelState.h"
#include "toolkit/Music.h"
#include "toolkit/NodeTags.h"
#include "toolkit/ScreenEvents.h"
#include "toolkit/ScriptTargets.h"
#include "toolkit/TipsLayer.h"

namespace {

// The marker, storage and coin keys share m_frames with the unit numbers, so a new key must not
// equal a unit.
constexpr int kKeySelectionMarker = 1;
constexpr int kKeyStaffMarker = 3;
constexpr int kKeyStorage = 97;
constexpr int kKeyCoin = 98;
// Ground keys run from 30101 for tile 1 to 30147 for tile 47, whatever the block style. The rules'
// block ids use the same numbers, and kHiddenGround is the first one past the tiles.
constexpr int kFirstGroundKey = 30101;
constexpr int kGroundTiles = 47;
constexpr int kHiddenGround = 30148;
constexpr int kMergeSpritePool = 40;
constexpr unsigned int kBatchCapacity = 29;
// A tile 70 units wide becomes 71 wide, so neighbours placed 70 apart overlap by one unit instead
// of leaving a seam.
constexpr float kGroundScale = 1.0142857f;
constexpr float kStorageUnitScale = 0.6f;
/// A touch this close to the hand display (each way) confirms the selected cell.
const engine::Point kHintPosition(595.0f, 31.0f);

// Z-orders inside the board view.
constexpr int kZGround = 0;
constexpr int kZMarker = 1;
constexpr int kZHintIcon = 2;
constexpr int kZHand = 3;
constexpr int kZBatch = 3;
// Orders sprites within the merge batch, which itself sits at kZBatch; it does not lift a sliding
// unit to the level of the preview.
constexpr int kZMergeSprite = 4;
constexpr int kZPreview = 4;
constexpr int kZRecipe = 10;
constexpr int kZHintText = 51;
constexpr int kTagHintBackground = 8891;
constexpr int kTagRecipe = 8888;
constexpr int kTagHintText = 8889;

// Callers check for null before indexing. Entry 16 places the hand, 17 and 18 the two hint icons.
const IniConf* hudLayout() { return GameInfo::shareGameInfo()->getLayout("ui_02.ini", "51"); }

}  // namespace

GameLayer* GameLayer::create() { return engine::create<GameLayer>(); }

GameLayer::GameLayer() : m_sequence(*GameState::sharedGameState(), *this) {}

GameLayer::~GameLayer() {
  // Only what was retained by hand is released here; the sprites and labels were added as children
  // and are left to the node tree.
  for (auto& [key, frame] : m_frames) frame->release();
  for (auto& [key, frame] : m_alternativeFrames) frame->release();
  for (engine::Node* popup : m_popups) popup->release();
}

engine::Point GameLayer::modelToView(int x, int y) {
  // With 70-unit cells, cell (0, 0) has its centre at (115, 50) and cell (5, 5) at (465, 400). The
  // offsets 80 and 15 must match kBoardOriginX and kBoardOriginY, which viewToModel subtracts.
  return engine::Point(static_cast<float>(x * SpriteWidth + SpriteWidth / 2 + 80),
                       static_cast<float>(y * SpriteHeight + SpriteHeight / 2 + 15));
}

MapPoint GameLayer::viewToModel(float px, float py) {
  auto cellOf = [](float distance, int size) {
    const float quotient = distance / static_cast<float>(size);
    // Below zero one cell further out first, then towards zero: -0.5 is -1.
    return quotient < 0.0f ? static_cast<int>(quotient - 1.0f) : static_cast<int>(quotient);
  };
  // For 70-unit cells, px 290 gives 210 / 70 = 3, and px 45 gives -0.5 and so -1. A plain cast
  // would turn -0.5 into 0 and take a touch left of the board for column 0. The upper end is not
  // limited, so callers need inBound.
  return MapPoint(cellOf(px - kBoardOriginX, SpriteWidth), cellOf(py - kBoardOriginY, SpriteHeight));
}

bool GameLayer::inBound(int x, int y) { return x >= 0 && x < kBoardCells && y >= 0 && y < kBoardCells; }

UnitType GameLayer::ruleUnit(int shown) {
  if (shown == UNIT_GENERAL_LADY) return UNIT_GENERAL;
  if (shown == UNIT_TAOIST_MAN) return UNIT_TAOIST;
  return static_cast<UnitType>(shown);
}

bool GameLayer::init() {
  if (!engine::Layer::init()) return false;
  // The frame table comes first, since the hint icons and the board sprites take their pictures
  // from it.
  initFrameCache();
  initHintArea();
  initSprites();
  // initSprites stops early without these two and leaves the board arrays unfilled, so the view
  // must not be used then.
  if (m_preview == nullptr || m_hand == nullptr) return false;
  setTouchEnabled(true);
  setKeypadEnabled(true);
  return true;
}

void GameLayer::initFrameCache() {
  engine::SpriteFrameCache* cache = engine::SpriteFrameCache::sharedSpriteFrameCache();
  auto keep = [cache](std::map<int, engine::SpriteFrame*>& table, int key, const std::string& name) {
    engine::SpriteFrame* found = cache->spriteFrameByName(name);
    // A missing picture gets no entry, so frame returns null for it later instead of finding a
    // null in the table.
    if (found == nullptr) return;
    found->retain();
    table[key] = found;
  };
  char name[40];
  keep(m_frames, kKeySelectionMarker, "a10.png");
  keep(m_frames, kKeyStaffMarker, "a10_02.png");
  for (int level = 1; level <= 9; ++level) {
    std::snprintf(name, sizeof name, "unit1_%02d.png", level);
    // Main units use keys 11 to 19. The alternative picture, with g in its name, has the same key
    // in the second table, so one unit number finds both.
    keep(m_frames, 10 + level, name);
    std::snprintf(name, sizeof name, "unit1_%02dg.png", level);
    keep(m_alternativeFrames, 10 + level, name);
  }
  for (int level = 1; level <= 5; ++level) {
    std::snprintf(name, sizeof name, "unit3_%02d.png", level);
    keep(m_frames, 20 + level, name);
  }
  keep(m_frames, UNIT_STONE_1, "unit4_01.png");
  keep(m_frames, UNIT_STONE_2, "unit4_02.png");
  keep(m_frames, UNIT_GENERAL, "unit2_01.png");
  keep(m_frames, UNIT_TAOIST, "unit2_02.png");
  keep(m_frames, UNIT_GENERAL_LADY, "action3_01_1.png");
  keep(m_frames, UNIT_TAOIST_MAN, "action4_01_1.png");
  keep(m_frames, UNIT_RUBY, "unit5_01.png");
  keep(m_frames, UNIT_HAMMER, "unit5_02.png");
  keep(m_frames, UNIT_STAFF, "unit5_03.png");
  keep(m_frames, kKeyStorage, GameInfo::shareGameInfo()->getLanguage() == 1 ? "unit6_01.png" : "storage_en.png");
  keep(m_frames, kKeyCoin, "q01.png");
  loadBlockFrames(GameInfo::shareGameInfo()->getBlockSet());
  // A profile without a style of its own gets the first one.
  if (frame(kFirstGroundKey) == nullptr) loadBlockFrames(1);
}

void GameLayer::loadBlockFrames(int style) {
  engine::SpriteFrameCache* cache = engine::SpriteFrameCache::sharedSpriteFrameCache();
  char name[40];
  std::snprintf(name, sizeof name, "block_%02d01.png", style);
  // The first tile tells whether the sheet is loaded already. Style 2 looks for block_0201.png
  // and, if that is absent, loads block02.plist.
  if (!cache->hasSpriteFrame(name)) {
    char sheet[32];
    std::snprintf(sheet, sizeof sheet, "block%02d.plist", style);
    cache->addSpriteFramesWithFile(sheet);
  }
  for (int tile = 1; tile <= kGroundTiles; ++tile) {
    std::snprintf(name, sizeof name, "block_%02d%02d.png", style, tile);
    engine::SpriteFrame* found = cache->spriteFrameByName(name);
    // A tile this style lacks keeps the picture of the style loaded before.
    if (found == nullptr) continue;
    // The new frame is retained before the old one is released, because loading the same style
    // again can find the very same frame in the slot.
    found->retain();
    auto slot = m_frames.find(kFirstGroundKey + tile - 1);
    if (slot != m_frames.end()) slot->second->release();
    m_frames[kFirstGroundKey + tile - 1] = found;
  }
}

engine::SpriteFrame* GameLayer::frame(int key) const {
  auto found = m_frames.find(key);
  return found == m_frames.end() ? nullptr : found->second;
}

void GameLayer::initHintArea() {
  m_recipe = engine::LabelAtlas::create("<3:", "n2.png", 16, 14, '0');
  if (m_recipe != nullptr) {
    m_recipe->setColor(engine::Color3B(255, 0, 0));
    m_recipe->setAnchorPoint(engine::Point(0.5f, 0.5f));
    m_recipe->setPosition(designPoint(kHintPosition.x, kHintPosition.y));
    addChild(m_recipe, kZRecipe, kTagRecipe);
  }
  const IniConf* layout = hudLayout();
  auto icon = [this, layout](int entry) {
    // The main unit is only a first picture to create the sprite with; without a layout the icon
    // is still added, just not placed or scaled.
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrame(frame(UNIT_MAIN_1));
    if (sprite == nullptr) return sprite;
    if (layout != nullptr) {
      sprite->setPosition(designPoint(layout[entry].pos.x, layout[entry].pos.y));
      sprite->setScaleX(layout[entry].scaleX);
      sprite->setScaleY(layout[entry].scaleY);
    }
    addChild(sprite, kZHintIcon);
    return sprite;
  };
  m_hintUnit = icon(17);
  m_hintNext = icon(18);
  if (engine::Sprite* background = engine::Sprite::createWithSpriteFrameName("k19.png")) {
    background->setPosition(designPoint(kHintPosition.x, kHintPosition.y));
    addChild(background, kZMarker, kTagHintBackground);
  }
  m_hintText = engine::LabelTTF::create("", "", 16.0f);
  if (m_hintText != nullptr) {
    m_hintText->setColor(engine::Color3B(0, 0, 0));
    m_hintText->setPosition(designPoint(kHintPosition.x, kHintPosition.y));
    addChild(m_hintText, kZHintText, kTagHintText);
  }
}

void GameLayer::initSprites() {
  m_staffMarker = engine::Sprite::createWithSpriteFrame(frame(kKeyStaffMarker));
  m_marker = engine::Sprite::createWithSpriteFrame(frame(kKeySelectionMarker));
  for (engine::Sprite* marker : {m_staffMarker, m_marker}) {
    if (marker == nullptr) continue;
    marker->setVisible(false);
    addChild(marker, kZMarker);
  }
  const IniConf* layout = hudLayout();
  m_hand = engine::Sprite::createWithSpriteFrame(frame(UNIT_MAIN_1));
  if (m_hand != nullptr) {
    if (layout != nullptr) m_hand->setPosition(designPoint(layout[16].pos.x, layout[16].pos.y));
    addChild(m_hand, kZHand);
  }
  m_preview = engine::Sprite::createWithSpriteFrame(frame(UNIT_MAIN_1));
  if (m_preview == nullptr || m_hand == nullptr) return;
  m_preview->setVisible(false);
  addChild(m_preview, kZPreview);
  // The preview gets the hand's picture before it is measured, so the cell size comes from that
  // picture.
  setNextSprite(GameState::sharedGameState()->getNewUnit());
  // The size must be settled before the loops below, because modelToView computes every cell
  // centre from it. A picture without a usable size falls back to 70 x 70.
  SpriteWidth = static_cast<int>(m_preview->getContentSize().width);
  SpriteHeight = static_cast<int>(m_preview->getContentSize().height);
  if (SpriteWidth <= 0 || SpriteHeight <= 0) SpriteWidth = SpriteHeight = 70;

  for (int x = 0; x < kBoardCells; ++x) {
    for (int y = 0; y < kBoardCells; ++y) {
      engine::Sprite* ground = engine::Sprite::createWithSpriteFrame(frame(kFirstGroundKey));
      // An empty sprite stands in for a missing tile, since later code uses the entries of
      // m_grounds without a null check.
      if (ground == nullptr) ground = engine::Sprite::create();
      ground->setPosition(modelToView(x, y));
      ground->setScale(kGroundScale);
      // Any tag other than kKeyStorage marks ordinary ground, which updateMapBlocks may repaint.
      ground->setTag(2);
      addChild(ground, kZGround, 2);
      m_grounds[x][y] = ground;
    }
  }
  // A batch node draws its children from one texture, so the pictures given to pool and cell
  // sprites have to come from the same sheet as the preview's.
  engine::Texture2D* units = m_preview->getTexture();
  engine::SpriteBatchNode* mergeBatch = engine::SpriteBatchNode::createWithTexture(units, kBatchCapacity);
  engine::SpriteBatchNode* cellBatch = engine::SpriteBatchNode::createWithTexture(units, kBatchCapacity);
  addChild(mergeBatch, kZBatch);
  addChild(cellBatch, kZBatch);
  // The pool is created once and hidden; a level start stops and hides these sprites again rather
  // than removing them.
  for (int i = 0; i < kMergeSpritePool; ++i) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrame(frame(UNIT_MAIN_1));
    sprite->setVisible(false);
    mergeBatch->addChild(sprite, kZMergeSprite, 0);
    m_mergeSprites.push_back(sprite);
  }
  for (int x = 0; x < kBoardCells; ++x) {
    for (int y = 0; y < kBoardCells; ++y) {
      engine::Sprite* cell = engine::Sprite::createWithSpriteFrame(frame(UNIT_MAIN_1));
      cell->setVisible(false);
      // The cells have their own batch, apart from the sliding sprites, and each stays at its
      // board place while hidden.
      cell->setPosition(modelToView(x, y));
      cellBatch->addChild(cell, 0, 0);
      m_cells[x][y] = cell;
    }
  }
}

void GameLayer::setTargetSprite(engine::Sprite* sprite, int unit) {
  if (sprite == nullptr || unit == UNIT_END) return;
  // Hiding leaves running actions alone, so a caller that wants them ended has to stop them
  // itself.
  if (unit == UNIT_EMPTY) {
    sprite->setVisible(false);
    sprite->setTag(0);
    return;
  }
  sprite->stopAllActions();
  // Visibility is left to the caller: a sprite hidden before stays hidden even with its new
  // picture.
  if (engine::SpriteFrame* shown = frame(unit)) {
    sprite->setDisplayFrame(shown);
  } else {
    engine::log("GameLayer: no picture for unit %d", unit);
  }
  // The tag is set even when the picture is missing, because syncWithRules reads the shown unit
  // from the tag and not from the frame.
  sprite->setTag(unit);
}

void GameLayer::setMegreUnitSprite(engine::Sprite* sprite, int unit) {
  // The tag is settled here and only the picture may change below, so both looks count as the same
  // unit.
  setTargetSprite(sprite, unit);
  if (sprite == nullptr || unit < UNIT_MAIN_1 || unit > UNIT_MAIN_9) return;
  auto alternative = m_alternativeFrames.find(unit);
  if (alternative != m_alternativeFrames.end() && engine::nextCosmeticRandom() % 2 != 0) {
    sprite->setDisplayFrame(alternative->second);
  }
}

void GameLayer::setTargetSprites(const std::vector<MapPoint>& cells, int unit) {
  for (const MapPoint& cell : cells) setTargetSprite(spriteAt(cell), unit);
}

engine::Sprite* GameLayer::spriteAt(const MapPoint& cell) const {
  if (!KOB_ASSERT(inBound(cell.x, cell.y))) return nullptr;
  return m_cells[cell.x][cell.y];
}

PVEInfoLayer* GameLayer::hud() const {
  engine::Node* parent = getParent();
  // The HUD is a sibling under the same parent. The result is null while this view has no parent
  // or no such sibling exists, so callers must check it.
  return parent == nullptr ? nullptr : dynamic_cast<PVEInfoLayer*>(parent->getChildByTag(tags::kLevelHud));
}

// --- input guards -----------------------------------------------------------

bool GameLayer::acceptsTouches() const { return !m_touchInProgress && !holdsInput(); }

bool GameLayer::holdsInput() const {
  // An entry can stay in the map with count 0 after its last release, so the counts decide and not
  // the map's size.
  for (const auto& [kind, count] : m_holds) {
    if (count > 0) return true;
  }
  return false;
}

void GameLayer::holdInput(Hold kind) {
  // Only the first hold of any kind marks the view busy, which pairs with the single markIdle when
  // the last one goes. The test has to run before the count rises.
  if (!holdsInput()) engine::markBusy(this);
  ++m_holds[kind];
}

void GameLayer::releaseInput(Hold kind) {
  int& count = m_holds[kind];
  // A release without a matching hold does nothing, so a late one after releaseAll can't push the
  // count below zero.
  if (count == 0) return;
  --count;
  // With two MERGE holds and one GENERAL hold, the first two releases return here and the third
  // goes on to mark the view idle.
  if (holdsInput()) return;
  engine::markIdle(this);
  // A postponed board event goes out once the last hold is gone, unless a touch is still being
  // handled.
  if (m_boardEventPending && !m_touchInProgress) sendBoardEvent();
}

void GameLayer::releaseAll() {
  // One markIdle is enough however many holds there are, because holdInput marked busy only once.
  // A pending board event is not sent here; onLevelStarted sends its own at the end.
  if (holdsInput()) engine::markIdle(this);
  m_holds.clear();
  m_coinsInFlight = 0;
}

// --- level start, the board from the rules ---------------------------------

void GameLayer::reset() { m_sequence.startLevel(SingleLevelState::sharedSingleLevel()->getCurrentLevel()); }

void GameLayer::onLevelStarted(const LevelBegin& begin) {
  // Leftovers of the previous level go first: selection, running actions, holds and enemy lists.
  // Only then is the board drawn, because drawing it fills m_idleEnemies anew.
  m_liftedSprite = nullptr;
  hideSelection();
  m_staffMarker->setVisible(false);
  stopHammerSwing();
  m_selected = MapPoint(-1, -1);
  m_touchStep = 0;
  m_judgement = nullptr;
  stopAllActions();
  for (auto& column : m_cells) {
    for (engine::Sprite* cell : column) cell->stopAllActions();
  }
  for (engine::Sprite* sprite : m_mergeSprites) {
    sprite->stopAllActions();
    sprite->setVisible(false);
  }
  // The holds are dropped together, since the animations that would have released them one by one
  // were stopped above.
  releaseAll();
  stopEnemyAnimShow();
  m_idleEnemies.clear();
  m_actingEnemies.clear();
  m_lastStoredUnit = UNIT_EMPTY;
  m_strengthTipShown = false;
  // This has to follow the clearing of m_idleEnemies, to which it appends, and come before the
  // enemy animations are started.
  initMap();
  scheduleEnemyActions();
  enemyAnimStandByShow();
  updateMapBlocks();

  GameState* state = GameState::sharedGameState();
  const bool tutorial = begin.level == SingleLevelState::kTutorialLevel;
  if (PVEInfoLayer* info = hud(); info != nullptr && state->getGameMode() == GAME_MODE_SINGLE_LEVEL) {
    info->updateScore();
    info->updateGold();
    info->updateStrength();
    info->updateLevel();
    if (tutorial) info->forbidMenu();
  }
  // The sequence has drawn the hand already, the tutorial's first one
  // included, so the display shows the rules' hand.
  setNextSprite(state->getNewUnit());
  currentLevelScreens(begin);
  sendBoardEvent();
}

void GameLayer::initMap() {
  for (auto& column : m_cells) {
    for (engine::Sprite* cell : column) {
      cell->stopAllActions();
      setTargetSprite(cell, UNIT_EMPTY);
      // Drawing sets a scale only for the storage cell, so without this reset a cell that held the
      // storage on the last board would stay at 0.6.
      cell->setScale(1.0f);
    }
  }
  drawBoardFromRules();
}

void GameLayer::drawBoardFromRules() {
  GameState* state = GameState::sharedGameState();
  const UnitType* board = state->getMap();
  for (int x = 0; x < kBoardCells; ++x) {
    for (int y = 0; y < kBoardCells; ++y) {
      // The rules store the board column by column: cell (2, 3) is at 2 * 6 + 3 = 15.
      const int unit = board[x * kBoardCells + y];
      engine::Sprite* cell = m_cells[x][y];
      cell->stopAllActions();
      cell->setPosition(modelToView(x, y));
      // The board holds only the storage marker here; the unit inside comes from getLockerUnit and
      // is drawn smaller on top of the storage picture.
      if (unit == UNIT_LOCKER) {
        if (engine::SpriteFrame* storage = frame(kKeyStorage)) m_grounds[x][y]->setDisplayFrame(storage);
        // This tag keeps updateMapBlocks from painting a ground tile over the storage.
        m_grounds[x][y]->setTag(kKeyStorage);
        m_grounds[x][y]->setVisible(true);
        cell->setScale(kStorageUnitScale);
        setTargetSprite(cell, state->getLockerUnit());
        cell->setVisible(state->getLockerUnit() != UNIT_EMPTY);
        // Skipping the rest also keeps a stored General or Taoist out of the idle enemies.
        continue;
      }
      setTargetSprite(cell, unit);
      cell->setVisible(unit != UNIT_EMPTY);
      // Positions are appended without clearing the list, so the caller must have emptied it.
      if (unit == UNIT_GENERAL || unit == UNIT_TAOIST) m_idleEnemies.push_back(MapPoint(x, y));
    }
  }
}

void GameLayer::syncWithRules() {
  // What the animations left must be the rules' board: a cell they did not
  // account for is set from the rules, keeping an enemy's look.
  GameState* state = GameState::sharedGameState();
  const UnitType* board = state->getMap();
  for (int x = 0; x < kBoardCells; ++x) {
    for (int y = 0; y < kBoardCells; ++y) {
      int unit = board[x * kBoardCells + y];
      // The storage cell shows its content, so it is compared with the stored unit and not with
      // the marker.
      if (unit == UNIT_LOCKER) unit = state->getLockerUnit();
      engine::Sprite* cell = m_cells[x][y];
      // A hidden sprite counts as empty whatever its tag says, since hiding with setVisible alone
      // leaves the tag in place.
      const int shown = cell->isVisible() ? cell->getTag() : UNIT_EMPTY;
      // The shown look is reduced to its rule unit first: a Lady over a General is a match and
      // keeps her picture.
      if (ruleUnit(shown) == unit) continue;
      engine::log("GameLayer: cell (%d,%d) showed %d, the rules hold %d", x, y, shown, unit);
      setTargetSprite(cell, unit);
      cell->setVisible(unit != UNIT_EMPTY);
      cell->setPosition(modelToView(x, y));
    }
  }
}

void GameLayer::sendBoardEvent() {
  // The flag is cleared even when nobody listens, so a postponed event doesn't linger until a sink
  // appears.
  m_boardEventPending = false;
  if (!engine::EventLine::hasSink()) return;
  GameState* state = GameState::sharedGameState();
  const UnitType* board = state->getMap();
  // The cells keep the rules' order, x * 6 + y, and the storage cell is sent as its marker, not as
  // the unit inside.
  std::vector<int> cells(board, board + kBoardCells * kBoardCells);
  engine::EventLine("board")
      .field("board", cells)
      .field("hand", static_cast<int>(state->getNewUnit()))
      .field("score", state->getPlayerState()->getScore())
      .send();
}

void GameLayer::updateMapBlocks() {
  const int* blocks = GameState::sharedGameState()->getMapBlockId();
  // Without block ids the ground stays as it was drawn.
  if (blocks == nullptr) return;
  for (int x = 0; x < kBoardCells; ++x) {
    for (int y = 0; y < kBoardCells; ++y) {
      engine::Sprite* ground = m_grounds[x][y];
      if (ground->getTag() == kKeyStorage) continue;
      const int id = blocks[x * kBoardCells + y];
      if (id == kHiddenGround) {
        ground->setVisible(false);
        continue;
      }
      // Needed because the tile may have been hidden by an earlier set of blocks.
      ground->setVisible(true);
      // The id is itself the key in the frame table, for example 30101 for tile 1; an id without a
      // picture keeps the tile shown before.
      if (engine::SpriteFrame* tile = frame(id)) ground->setDisplayFrame(tile);
    }
  }
}

void GameLayer::changeMapBlock(int style) {
  // Loading only swaps the frames in the table. The ground sprites show the new style after
  // updateMapBlocks has assigned them again.
  loadBlockFrames(style);
  updateMapBlocks();
}
