// The level map: which levels it offers for the player's progress, the
// trail, the locked area and starting a level.
#include <gtest/gtest.h>

#include "MenusFixture.h"
#include "ProfileValues.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "game/PVEInfoLayer.h"
#include "menus/MapLayer.h"
#include "menus/MenuLayer.h"
#include "shell/GameScene.h"
#include "shell/MainScene.h"
#include "toolkit/NodeTags.h"
#include "toolkit/TipsLayer.h"

namespace {

using shelltest::childWith;
using shelltest::findNode;

// Builds level maps for chosen amounts of progress and checks what they show and what their
// buttons start. Progress is written through SingleLevelStateTestAccess before a map is created,
// and the map's buttons and trail pieces are then compared with entries of the map01 layout. Level
// buttons use entries 0 to 24, where level 3 is entry 0 and level 27 is entry 24. Most tests hang
// the map on a bare layer, while the test that starts levels uses a real GameScene, since the map
// is replaced there by the level's display.
constexpr int kFirstLevel = 3;
constexpr int kLastLevel = 27;
// These are layout entries and not levels, although 27 is also the number of the last level.
constexpr int kFirstTrail = 27;
constexpr int kLastTrail = 50;

const IniConf& mapEntry(int index) { return GameInfo::shareGameInfo()->getLayout("map01.ini", "map01")[index]; }

class MapLayerTest : public menustest::MenusTest {
 protected:
  /// A map of a returning player on a bare game scene layer.
  MapLayer* showMap() {
    engine::Layer* game = engine::Layer::create();
    scene()->addChild(game);
    MapLayer* map = MapLayer::createWithStage(GameScene::kTutorialDone);
    game->addChild(map, zorders::kLevelMap, tags::kLevelMap);
    return map;
  }
};

TEST_F(MapLayerTest, OffersTheOpenLevelsAndPulsesTheHighestAlongTheTrail) {
  // Covers both ends of the range, 3 and 27, their neighbours and a middle value.
  for (int finished : {3, 4, 15, 26, 27}) {
    SCOPED_TRACE(finished);
    SingleLevelStateTestAccess::finishedLevel() = finished;
    MapLayer* map = showMap();
    for (int level = kFirstLevel; level <= kLastLevel; ++level) {
      SCOPED_TRACE(level);
      engine::MenuItem* button = map->levelButton(level);
      ASSERT_NE(button, nullptr);
      EXPECT_EQ(button->isVisible(), level <= finished);
      // Comparing two truth values checks both directions: a locked level must be grey and an open
      // one must not be.
      EXPECT_EQ(button->getColor() == engine::Color3B(128, 128, 128), level > finished) << "locked levels are grey";
      EXPECT_EQ(button->getActionByTag(MapLayer::kPulseTag) != nullptr, level == finished);
      EXPECT_EQ(button->getPosition(), mapEntry(level - kFirstLevel).pos);
    }
    for (int tag : {MapLayer::kLockedAreaTag, MapLayer::kEndlessTag}) {
      ASSERT_NE(map->levelButton(tag), nullptr);
      EXPECT_TRUE(map->levelButton(tag)->isVisible());
    }
    // Entry e belongs to level e - 23, so entry 27 leads to level 4 and entry 50 to level 27. With
    // 15 as the highest level, entries 27 to 38 show and the rest stay hidden. Level 3 has no
    // stretch leading to it.
    for (int entry = kFirstTrail; entry <= kLastTrail; ++entry) {
      SCOPED_TRACE(entry);
      engine::Node* piece = map->trailPiece(entry);
      ASSERT_NE(piece, nullptr);
      // The stretch leading to a level shows once that level is open.
      EXPECT_EQ(piece->isVisible(), finished >= entry - 23);
      // The anchor is the piece's top left corner, which matches a y measured downwards: a layout
      // y of 100 puts the top edge at 480 - 100 = 380.
      EXPECT_EQ(piece->getAnchorPoint(), engine::Point(0.0f, 1.0f));
      EXPECT_EQ(piece->getPosition(), engine::Point(mapEntry(entry).pos.x, 480.0f - mapEntry(entry).pos.y))
          << "the trail's y counts from the top of the screen";
    }
    // Removes the bare game layer together with its map, so the next pass doesn't stack a second
    // map on the scene.
    map->getParent()->removeFromParentAndCleanup(true);
  }
}

TEST_F(MapLayerTest, TheHighestLevelPulsesUpAndBackEverySecond) {
  SingleLevelStateTestAccess::finishedLevel() = 5;
  MapLayer* map = showMap();
  engine::MenuItem* pulsing = map->levelButton(5);
  // A frame of zero length comes first, so that the seconds below are counted from the start of
  // the pulse.
  runner().frame(0.0f);
  runner().advance(1.0f);
  // The button grows to 1.4 in the first second and is back at 1.0 after the next. The tolerance
  // allows for frames that don't end exactly on the turning point.
  EXPECT_NEAR(pulsing->getScale(), 1.4f, 0.03f);
  runner().advance(1.0f);
  EXPECT_NEAR(pulsing->getScale(), 1.0f, 0.03f);
  // Level 4 is open too but isn't the highest, so it keeps its size.
  EXPECT_FLOAT_EQ(map->levelButton(4)->getScale(), 1.0f);
}

TEST_F(MapLayerTest, FlipsTheButtonsOfTheTrailsReturningStretches) {
  SingleLevelStateTestAccess::finishedLevel() = kLastLevel;
  MapLayer* map = showMap();
  // Indexed by layout entry, which is the level minus 3: the first true, at index 5, is level 8.
  // The flipped levels are 8 to 15, 17 to 19, 21 and 22, and 25 and 26.
  const bool flipped[25] = {false, false, false, false, false, true, true,  true,  true,  true,  true,  true, true,
                            false, true,  true,  true,  false, true, true, false, false, true, true, false};
  for (int entry = 0; entry < 25; ++entry) {
    auto* button = dynamic_cast<engine::MenuItemSprite*>(map->levelButton(entry + kFirstLevel));
    ASSERT_NE(button, nullptr);
    auto* normal = dynamic_cast<engine::Sprite*>(button->getNormalImage());
    ASSERT_NE(normal, nullptr);
    EXPECT_EQ(normal->isFlipX(), flipped[entry]) << "entry " << entry;
  }
}

TEST_F(MapLayerTest, BeforeTheIntroTheMapIsEmptyAndStillTakesEveryTouch) {
  SingleLevelStateTestAccess::finishedLevel() = 10;
  // Stage 0 alone must keep the map empty: with 10 as the finished level, a map at kTutorialDone
  // would offer levels 3 to 10.
  MapLayer* map = MapLayer::createWithStage(0);
  scene()->addChild(map);
  EXPECT_EQ(map->levelButton(kFirstLevel), nullptr);
  EXPECT_EQ(map->levelButton(MapLayer::kEndlessTag), nullptr);
  EXPECT_EQ(map->trailPiece(kFirstTrail), nullptr);
  EXPECT_EQ(map->getTouchPriority(), touchpriority::kLevelMap);
  EXPECT_TRUE(map->isSwallowsTouches());
  EXPECT_TRUE(map->isTouchEnabled());
}

TEST_F(MapLayerTest, TheLockedAreaOnlySaysSo) {
  SingleLevelStateTestAccess::finishedLevel() = 6;
  MapLayer* map = showMap();
  // The current level belongs to a shared object that other tests change, so it is compared with
  // its value before the press and not with a fixed number.
  const int levelBefore = SingleLevelState::sharedSingleLevel()->getCurrentLevel();
  map->levelButton(MapLayer::kLockedAreaTag)->activate();
  TipsLayer* message = findNode<TipsLayer>(map);
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(message->getZOrder(), 10);
  EXPECT_EQ(map->getParent()->getChildByTag(tags::kLevelMap), map);
  EXPECT_EQ(SingleLevelState::sharedSingleLevel()->getCurrentLevel(), levelBefore);
  EXPECT_FALSE(GameState::sharedGameState()->getSaveState());
}

TEST_F(MapLayerTest, ChoosingALevelStartsItWithItsSceneAndWeather) {
  ChosenLooks looks(3, 1);  // the rainy pond
  SingleLevelStateTestAccess::finishedLevel() = 8;
  GameScene* game = GameScene::createWithStage(GameScene::kTutorialDone);
  scene()->addChild(game);
  auto* map = dynamic_cast<MapLayer*>(childWith(game, tags::kLevelMap, zorders::kLevelMap));
  ASSERT_NE(map, nullptr);
  // Takes the highest open level, an earlier one and the endless mode, whose button tag also
  // serves as its level number.
  for (int level : {8, 5, MapLayer::kEndlessTag}) {
    SCOPED_TRACE(level);
    map->levelButton(level)->activate();
    // Save state, level and mode are read before any frame runs, so the press itself must set
    // them. The exchange of the map for the level's display is checked three frames later.
    EXPECT_TRUE(GameState::sharedGameState()->getSaveState());
    EXPECT_EQ(SingleLevelState::sharedSingleLevel()->getCurrentLevel(), level);
    EXPECT_EQ(GameState::sharedGameState()->getGameMode(), GAME_MODE_SINGLE_LEVEL);
    runner().frames(3);
    EXPECT_EQ(game->getChildByTag(tags::kLevelMap), nullptr);
    engine::Node* hud = childWith(game, tags::kLevelHud, zorders::kLevelHud);
    ASSERT_NE(dynamic_cast<PVEInfoLayer*>(hud), nullptr);
    EXPECT_NE(hud->getChildByTag(tags::kSceneAnimation), nullptr);
    EXPECT_NE(childWith(game, tags::kRain, zorders::kWeather), nullptr) << "the pond's rain";
    // Choosing a level took the map away, so the next pass gets a new one. Clearing the save state
    // below lets that pass prove again that the press sets it.
    map = MapLayer::createWithStage(GameScene::kTutorialDone);
    game->addChild(map, zorders::kLevelMap, tags::kLevelMap);
    GameState::sharedGameState()->setSaveState(false);
  }
}

TEST_F(MapLayerTest, TheBackKeyReturnsToTheMainMenu) {
  showMap();
  runner().backKey();
  runner().frame();
  engine::Scene* main = runningScene();
  ASSERT_NE(main, scene());
  EXPECT_NE(findNode<MainScene>(main), nullptr);
  EXPECT_NE(dynamic_cast<MenuLayer*>(childWith(main, tags::kMainMenu, zorders::kMainScreen)), nullptr);
}

}  // namespace
