/*
 * Builds the part of a level result dialog that does not depend on the outcome. init() checks the
 * layout, sets the background and hands over to the subclass's initScore(), while initSprites()
 * adds the pictures, captions and the figures read from GameState. The section name and caption
 * count given to the constructor steer both. The way out goes through the parent node: board()
 * looks for the game layer there and addLevelMap() adds the map there, so both need a dialog that
 * is still attached.
 */
#include "game/LevelResultDialog.h"

#include <cstdio>
#include <string>

#include "engine/LabelAtlas.h"
#include "engine/LabelTTF.h"
#include "game/GameLayer.h"
#include "menus/MapLayer.h"
#include "rules/GameState.h"
#include "toolkit/LayoutManager.h"
#include "toolkit/Music.h"
#include "toolkit/NodeTags.h"

namespace {

constexpr int kTextZ = 3;
const engine::Point kTitlePosition(350.0f, 340.0f);
const engine::Point kRewardPosition(400.0f, 310.0f);
constexpr int kGoldPerGeneral = 5;
constexpr int kGoldPerTaoist = 10;

engine::Point real(const engine::Point& design) { return LayoutManager::sharedLayoutManager()->toRealPosition(design); }

}  // namespace

LevelResultDialog::LevelResultDialog(const char* section, int captions) : m_section(section), m_captions(captions) {}

const IniConf* LevelResultDialog::entries() const {
  return GameInfo::shareGameInfo()->getLayout("ui_02.ini", m_section);
}

bool LevelResultDialog::init() {
  // Both sections are tested before anything is built, because the code below indexes the returned
  // entries without a null test.
  if (entries() == nullptr || GameInfo::shareGameInfo()->getLayout("ui_wz.ini", m_section) == nullptr) return false;
  if (!BasicLayer::init()) return false;
  setBackground(entries()[0].image.c_str(), entries()[0].pos);
  initScore();
  return true;
}

void LevelResultDialog::initSprites() {
  // Indexes into the ui_02.ini section; the 6 passed below has to match the length of this array.
  static const int kPictures[] = {3, 4, 5, 6, 7, 8};
  addSprites(entries(), kPictures, 6);
  const IniConf* captions = GameInfo::shareGameInfo()->getLayout("ui_wz.ini", m_section);
  for (int i = 0; i < m_captions; ++i) {
    // Over the buttons, which are at z 2.
    if (engine::Sprite* caption = createSprite(captions, i)) addChild(caption, zorders::kScreenSprites);
  }
  GameState* state = GameState::sharedGameState();
  const int moves = state->getMoveNum();
  const int generals = state->getEnemyGeneraTrapedlNum();
  const int taoists = state->getEnemyTaoistTrapedNum();
  // Pairs a layout entry with the text drawn at its position. With 3 Generals and 2 Taoists,
  // entries 10 and 13 show "3:" and "15", entries 11 and 14 "2:" and "20". Moves earn nothing, so
  // their number simply appears twice.
  const std::pair<int, std::string> statistics[] = {
      {9, std::to_string(moves) + ":"},     {12, std::to_string(moves)},
      {10, std::to_string(generals) + ":"}, {13, std::to_string(generals * kGoldPerGeneral)},
      {11, std::to_string(taoists) + ":"},  {14, std::to_string(taoists * kGoldPerTaoist)},
  };
  for (const auto& [entry, text] : statistics) {
    // The atlas starts at '0', so ':' (code 58) takes the glyph in slot 10, right after the nine.
    engine::LabelAtlas* label = engine::LabelAtlas::create(text, "n2.png", 16, 14, '0');
    if (label == nullptr) continue;
    label->setAnchorPoint(engine::Point(0.5f, 0.5f));
    label->setColor(engine::Color3B(0, 0, 0));
    label->setPosition(real(entries()[entry].pos));
    addChild(label, kTextZ);
  }
}

void LevelResultDialog::addTitleAndReward(int titleText, int reward) {
  if (engine::LabelTTF* title = engine::LabelTTF::create(GameInfo::shareGameInfo()->getText(titleText), "", 24.0f)) {
    title->setColor(engine::Color3B(0, 0, 0));
    title->setPosition(real(kTitlePosition));
    addChild(title, kTextZ);
  }
  if (engine::LabelAtlas* label = engine::LabelAtlas::create(std::to_string(reward), "n2.png", 16, 14, '0')) {
    label->setAnchorPoint(engine::Point(0.5f, 0.5f));
    label->setColor(engine::Color3B(255, 255, 0));
    label->setPosition(real(kRewardPosition));
    addChild(label, kTextZ);
  }
}

// Null while the dialog is detached, or when the tagged child is missing or is not a GameLayer;
// callers test for it.
GameLayer* LevelResultDialog::board() const {
  engine::Node* parent = getParent();
  return parent == nullptr ? nullptr : dynamic_cast<GameLayer*>(parent->getChildByTag(tags::kBoard));
}

void LevelResultDialog::addLevelMap() {
  if (engine::Node* parent = getParent()) {
    parent->addChild(MapLayer::createFromLevel(), zorders::kLevelMap, tags::kLevelMap);
  }
}

void LevelResultDialog::onMapClick(engine::Ref* /*sender*/) {
  Music::playClickMenuEffect();
  // The map goes in before the removal, since getParent() would be null afterwards and no map
  // would open.
  addLevelMap();
  removeFromParentAndCleanup(true);
}
