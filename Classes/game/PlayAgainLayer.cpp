/*
 * Shows a veiled dialog with a text and two buttons. Playing again drops the level's game in
 * progress, sets its score to zero, closes the dialog and resets the board beside it in the scene;
 * the other button puts the map into the same parent and closes the dialog. Both handlers look up
 * the parent before removing the dialog, since that link is gone afterwards.
 */
#include "game/PlayAgainLayer.h"

#include "engine/LabelTTF.h"
#include "engine/base/Create.h"
#include "game/GameLayer.h"
#include "menus/MapLayer.h"
#include "persist/LevelRecord.h"
#include "rules/SingleLevelState.h"
#include "toolkit/LayoutManager.h"
#include "toolkit/Music.h"
#include "toolkit/NodeTags.h"

namespace {

constexpr int kTextZ = 10;
/// The map this dialog opens goes above everything, untagged.
constexpr int kMapZ = 1000;
constexpr std::uint8_t kVeilOpacity = 100;
const engine::Size kTextBox(300.0f, 150.0f);

const IniConf* entries() { return GameInfo::shareGameInfo()->getLayout("ui_02.ini", "56"); }
const IniConf* captions() { return GameInfo::shareGameInfo()->getLayout("ui_wz.ini", "56"); }

}  // namespace

PlayAgainLayer* PlayAgainLayer::create() { return engine::create<PlayAgainLayer>(); }

bool PlayAgainLayer::init() {
  // A missing layout table fails init here, since the later methods read entries without testing.
  if (entries() == nullptr || captions() == nullptr || !BasicLayer::init()) return false;
  setBackground(entries()[0].image.c_str(), entries()[0].pos);
  setOpacity(kVeilOpacity);
  return true;
}

void PlayAgainLayer::initSprites() {
  static const int kCaptions[] = {0, 1};
  addSprites(captions(), kCaptions, 2);
  engine::LabelTTF* text = engine::LabelTTF::create(GameInfo::shareGameInfo()->getText(9), "", 30.0f, kTextBox,
                                                    engine::TextHAlignment::Center, engine::TextVAlignment::Center);
  if (text == nullptr) return;
  text->setColor(engine::Color3B(0, 0, 0));
  text->setPosition(LayoutManager::sharedLayoutManager()->toRealPosition(400.0f, 240.0f));
  addChild(text, kTextZ);
}

void PlayAgainLayer::initMenu() {
  static const int kButtons[] = {1, 2};
  // Handlers pair with buttons by position: entry 1 opens the map, entry 2 starts the level again.
  static const engine::MenuCallback kHandlers[] = {engine::memberCallback<&PlayAgainLayer::onMapClick>(),
                                                   engine::memberCallback<&PlayAgainLayer::onPlayAgainClick>()};
  addMenuItem(entries(), kButtons, kHandlers, 2);
}

void PlayAgainLayer::onPlayAgainClick(engine::Ref* /*sender*/) {
  Music::playClickMenuEffect();
  SingleLevelState* level = SingleLevelState::sharedSingleLevel();
  // Record and score are cleared before the board's reset, so that the reset starts from the
  // cleared values.
  LevelRecord::forgetGameInProgress(level->getCurrentLevel());
  level->setCurrentLevelScore(0);
  engine::Node* parent = getParent();
  auto* board = parent == nullptr ? nullptr : dynamic_cast<GameLayer*>(parent->getChildByTag(tags::kBoard));
  // Removal may drop the last reference to this dialog while its own handler is running; the extra
  // one keeps it alive until the board has been reset.
  retain();
  removeFromParentAndCleanup(true);
  if (board != nullptr) board->reset();
  release();
}

void PlayAgainLayer::onMapClick(engine::Ref* /*sender*/) {
  Music::playClickMenuEffect();
  if (engine::Node* parent = getParent()) parent->addChild(MapLayer::createFromLevel(), kMapZ);
  removeFromParentAndCleanup(true);
}
