/*
 * Puts up the background picture and switches the game scene to a chosen level. startLevel() sets
 * the shared level and mode before it builds the new HUD, then attaches the scene animation and
 * resets the board last.
 */
#include "game/GameSceneSetup.h"

#include <cstdio>
#include <initializer_list>

#include "data/GameInfo.h"
#include "engine/Sprite.h"
#include "rules/GameState.h"
#include "rules/SingleLevelState.h"
#include "toolkit/LayoutManager.h"
#include "toolkit/NodeTags.h"
#include "game/GameLayer.h"
#include "game/PVEInfoLayer.h"

void addLevelBackground(engine::Node* gameScene) {
  char name[32];
  std::snprintf(name, sizeof name, "levelmap0%d.jpg", GameInfo::shareGameInfo()->getBackground());
  engine::Sprite* background = engine::Sprite::create(name);
  if (background == nullptr) return;
  background->setPosition(LayoutManager::sharedLayoutManager()->toRealPosition(400.0f, 240.0f));
  gameScene->addChild(background, zorders::kLevelBackground, tags::kLevelBackground);
}

void startLevel(engine::Node* gameScene, int level) {
  SingleLevelState::sharedSingleLevel()->setCurrentLevel(level);
  gameScene->removeChildByTag(tags::kLevelHud);
  GameState::sharedGameState()->setGameMode(GAME_MODE_SINGLE_LEVEL);
  engine::Node* hud = PVEInfoLayer::create();
  if (hud == nullptr) return;
  gameScene->addChild(hud, zorders::kLevelHud, tags::kLevelHud);
  // Weather layers hang on the game scene, so removing the old HUD leaves them behind. They are
  // cleared before the new animation can add its own under the same tags.
  for (int weather : {tags::kSakura, tags::kRain, tags::kSnow}) gameScene->removeChildByTag(weather);
  PVEInfoLayer::addSceneAnimation(hud);
  if (auto* board = dynamic_cast<GameLayer*>(gameScene->getChildByTag(tags::kBoard))) board->reset();
}
