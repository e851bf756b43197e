// The screen flow from launch to a level and back, driven frame by frame:
// logo, main scene, loading screen, main menu, game scene, level map, level.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "ProfileValues.h"
#include "ShellFixture.h"
#include "engine/Application.h"
#include "engine/ProgressTimer.h"
#include "engine/Repeat.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "game/GameLayer.h"
#include "game/GameSceneAnimationLayer.h"
#include "game/PVEInfoLayer.h"
#include "game/PassTipsLayer.h"
#include "rules/GameState.h"
#include "rules/SingleLevelState.h"
#include "shell/AppDelegate.h"
#include "shell/GameScene.h"
#include "menus/LoadingLayer.h"
#include "shell/LogoLayer.h"
#include "shell/MainScene.h"
#include "toolkit/NodeTags.h"
#include "menus/ComicLayer.h"
#include "menus/MapLayer.h"
#include "menus/MenuLayer.h"
#include "menus/BeginLayer.h"
#include "net/ServerSettings.h"

namespace {

using engine::Point;
using shelltest::childWith;
using shelltest::findNode;
using shelltest::ShellTest;

bool hasFrame(const char* name) { return engine::SpriteFrameCache::sharedSpriteFrameCache()->hasSpriteFrame(name); }
bool hasPicture(const char* name) { return engine::TextureCache::sharedTextureCache()->textureForKey(name) != nullptr; }
// Compares texture pointers, so the sprite must use the very texture cached under that name. The
// null test matters: a sprite without a texture would otherwise match a name that is not in the
// cache, as both sides would be null.
bool showsPicture(const engine::Node* node, const char* name) {
  const auto* sprite = dynamic_cast<const engine::Sprite*>(node);
  return sprite != nullptr && sprite->getTexture() != nullptr &&
         sprite->getTexture() == engine::TextureCache::sharedTextureCache()->textureForKey(name);
}

/// The first button of a stand-in, where a player would tap it.
/// Where entry `index` of a layout section lies.
Point layoutPoint(const char* file, const char* section, int index) {
  // The index counts from 0 and is used as it comes, so it must lie inside the section.
  return GameInfo::shareGameInfo()->getLayout(file, section)[index].pos;
}
/// The map's button of a story level.
Point levelButton(int level) { return layoutPoint("map01.ini", "map01", level - 3); }

// Adds the language to what is put back after a test, since the device language and the text
// language are both shared state that would reach the next test.
class ScreenFlowTest : public ShellTest {
 protected:
  void TearDown() override {
    engine::Application::clearCurrentLanguage();
    GameInfo::shareGameInfo()->setLanguage(0);
    ShellTest::TearDown();
  }
  /// The GameScene layer of the running scene.
  engine::Node* gameScene() { return findNode<GameScene>(runningScene()); }
};

TEST_F(ScreenFlowTest, LaunchShowsTheLogoForFourSecondsThenTheMainScene) {
  engine::Application::setCurrentLanguage(engine::LanguageType::English);
  AppDelegate app;
  ASSERT_TRUE(app.applicationDidFinishLaunching());
  engine::Director* director = engine::Director::sharedDirector();
  EXPECT_EQ(director->getProjection(), engine::Projection::TwoD);
  EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60.0);
  // A zero-length frame brings the launched scene up without using any of the film's time, so the
  // seconds below count from its start.
  runner().frame(0.0f);

  engine::Scene* logo = runningScene();
  ASSERT_NE(findNode<LogoLayer>(logo), nullptr);
  EXPECT_EQ(findNode<LogoLayer>(logo)->getPosition(), Point(400, 240)) << "the film shows centred";
  // The two steps close in on the four seconds from both sides: at 3.95 s the logo must still run,
  // at 4.05 s it must be gone.
  runner().advance(3.95f);
  EXPECT_EQ(runningScene(), logo);
  EXPECT_FALSE(hasFrame("a01.png")) << "the interface sheets wait for the film's end";

  runner().advance(0.1f);
  engine::Scene* main = runningScene();
  ASSERT_NE(main, logo);
  EXPECT_NE(childWith(main, engine::kTagInvalid, zorders::kMainBackground), nullptr);
  EXPECT_TRUE(showsPicture(findNode<MainScene>(main)->getChildren().at(0), "bg02.jpg"));
  EXPECT_NE(dynamic_cast<BeginLayer*>(childWith(main, tags::kTitleScreen, zorders::kMainScreen)), nullptr);
  for (const char* frame : {"a01.png", "ui02_51_0.png", "unit1_01.png", "yudi.png", "uiwz_130_0.png"}) {
    EXPECT_TRUE(hasFrame(frame)) << frame;
  }
  // Only the caption picture of the device's language is loaded; the Chinese test below expects
  // the reverse pair.
  EXPECT_TRUE(hasPicture("Font_En.png"));
  EXPECT_FALSE(hasPicture("Font_Ch.png"));
}

TEST_F(ScreenFlowTest, AChineseDeviceGetsTheChineseTextsAndCaptions) {
  // The English text is read first, under language 0, because the launch sets the language from
  // the device and the later checks need something to compare with.
  GameInfo::shareGameInfo()->setLanguage(0);
  const std::string englishText = GameInfo::shareGameInfo()->getText(1);
  engine::Application::setCurrentLanguage(engine::LanguageType::Chinese);
  AppDelegate app;
  app.applicationDidFinishLaunching();
  EXPECT_EQ(GameInfo::shareGameInfo()->getLanguage(), 1);
  EXPECT_NE(GameInfo::shareGameInfo()->getText(1), englishText);
  runner().frame(0.0f);
  runner().advance(4.05f);
  EXPECT_TRUE(hasPicture("Font_Ch.png"));
  EXPECT_FALSE(hasPicture("Font_En.png"));

  engine::Application::setCurrentLanguage(engine::LanguageType::French);
  // The same test launches a second time, so the first launch's scenes go first. The language
  // still stands at 1 here, which makes the French launch prove that it is changed back.
  engine::Director::sharedDirector()->purgeScenes();
  AppDelegate french;
  french.applicationDidFinishLaunching();
  EXPECT_NE(GameInfo::shareGameInfo()->getLanguage(), 1);
  EXPECT_EQ(GameInfo::shareGameInfo()->getText(1), englishText) << "any language but Chinese reads English";
}

TEST_F(ScreenFlowTest, LoadingBarMeasuresTimeAndTheMenuComesOnTheTickReachingTwoSeconds) {
  loadInterfaceSheets();
  // Chosen before the loading runs, since the block frame looked for at the end, block_0301.png,
  // belongs to block style 3. The former values return when this goes out of scope.
  ChosenLooks looks(1, 3);
  engine::Scene* scene = runDesignScene();
  LoadingLayer* loading = LoadingLayer::create();
  scene->addChild(loading, zorders::kMainScreen, tags::kLoadingScreen);
  auto* bar = static_cast<engine::ProgressTimer*>(loading->getChildByTag(LoadingLayer::kBarTag));
  ASSERT_NE(bar, nullptr);

  // The tick is called by hand to give exact steps. The bar shows time out of two seconds: 1.5 / 2
  // is 75 %, and 1.75 / 2 is 87.5 %. Quarters add up without rounding in a float, so the third
  // call reaches exactly 2.0.
  loading->loading(1.5f);
  EXPECT_FLOAT_EQ(bar->getPercentage(), 75.0f);
  loading->loading(0.25f);
  EXPECT_FLOAT_EQ(bar->getPercentage(), 87.5f);
  EXPECT_FALSE(hasFrame("map01_0.png"));
  loading->loading(0.25f);
  // The tick that reaches two seconds swaps the screens instead of moving the bar, so the bar
  // keeps the 87.5 of the tick before.
  EXPECT_FLOAT_EQ(bar->getPercentage(), 87.5f) << "the bar never shows the end";
  EXPECT_EQ(scene->getChildByTag(tags::kLoadingScreen), nullptr);
  EXPECT_NE(dynamic_cast<MenuLayer*>(childWith(scene, tags::kMainMenu, zorders::kMainMenuFromLoading)),
            nullptr);
  for (const char* frame : {"Assist01.png", "map01_0.png", "t01.png", "ui02_90_0.png", "block_0301.png"}) {
    EXPECT_TRUE(hasFrame(frame)) << frame;
  }
}

TEST_F(ScreenFlowTest, LoadingTicksEveryTenthOfASecondForAboutTwentyTicks) {
  loadInterfaceSheets();
  engine::Scene* scene = runDesignScene();
  LoadingLayer* loading = LoadingLayer::create();
  scene->addChild(loading, zorders::kMainScreen, tags::kLoadingScreen);
  int ticks = 0;
  float shown = 0.0f;
  // The limit of 30 ends the test if the loading never finishes. The bar is read before each
  // frame, because that frame may take the loading screen away.
  while (scene->getChildByTag(tags::kLoadingScreen) != nullptr && ticks < 30) {
    shown = static_cast<engine::ProgressTimer*>(loading->getChildByTag(LoadingLayer::kBarTag))->getPercentage();
    runner().frame(0.1f);
    ++ticks;
  }
  // Two seconds in steps of 0.1 s make 20 ticks; up to two more are allowed for a late first tick
  // and for rounding in the sum.
  EXPECT_GE(ticks, 20);
  EXPECT_LE(ticks, 22);
  // The last value seen belongs to the tick before the end, about 1.9 of 2 seconds or 95 %.
  EXPECT_GT(shown, 90.0f);
  EXPECT_LT(shown, 100.0f);
}

TEST_F(ScreenFlowTest, LoadingScreenIsBuiltFromItsLayoutSection) {
  loadInterfaceSheets();
  LoadingLayer* loading = LoadingLayer::create();
  const IniConf* entry = GameInfo::shareGameInfo()->getLayout("ui_02.ini", "150");
  // Counts the children with both this place and this depth. Expecting exactly 1 catches a piece
  // that is missing as well as one added twice.
  auto spritesAt = [&](const Point& position, int z) {
    int count = 0;
    for (engine::Node* child : loading->getChildren()) count += child->getPosition() == position && child->getZOrder() == z;
    return count;
  };
  engine::Node* title = nullptr;
  engine::Node* backdrop = nullptr;
  for (engine::Node* child : loading->getChildren()) {
    if (showsPicture(child, "title_e.png")) title = child;
    if (showsPicture(child, "loading1.jpg")) backdrop = child;
  }
  ASSERT_NE(title, nullptr);
  // The title has a fixed place and size, while the other pieces are compared with the entries of
  // the layout section.
  EXPECT_EQ(title->getPosition(), Point(400, 430));
  EXPECT_FLOAT_EQ(title->getScale(), 0.6f);
  EXPECT_EQ(title->getZOrder(), 10);
  ASSERT_NE(backdrop, nullptr);
  EXPECT_EQ(backdrop->getAnchorPoint(), Point(0, 0));
  EXPECT_EQ(backdrop->getPosition(), entry[0].pos);
  EXPECT_EQ(backdrop->getZOrder(), 1);
  EXPECT_EQ(spritesAt(entry[1].pos, 2), 1);
  EXPECT_EQ(spritesAt(entry[3].pos, 2), 1);
  EXPECT_EQ(spritesAt(entry[4].pos, 2), 1);
  EXPECT_EQ(spritesAt(entry[5].pos, 3), 1);
  EXPECT_EQ(spritesAt(entry[6].pos, 3), 1);

  auto* bar = dynamic_cast<engine::ProgressTimer*>(childWith(loading, LoadingLayer::kBarTag, 3));
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->getType(), engine::ProgressTimerType::Bar);
  // A midpoint at the left edge with a change rate of (1, 0) makes the bar grow from left to right
  // at full height.
  EXPECT_EQ(bar->getMidpoint(), Point(0, 0));
  EXPECT_EQ(bar->getBarChangeRate(), Point(1, 0));
  EXPECT_EQ(bar->getPosition(), entry[2].pos);
  EXPECT_FLOAT_EQ(bar->getPercentage(), 0.0f);

  // The wheel turns back a quarter every 4 s; the lantern and the sprout loop
  // through their four frames, 0.1 s each.
  engine::Scene* scene = runDesignScene();
  scene->addChild(loading);
  // Looks by place alone and gives null if nothing lies there or if the first child found there is
  // no sprite.
  auto spriteAt = [&](const Point& position) -> engine::Sprite* {
    for (engine::Node* child : loading->getChildren()) {
      if (child->getPosition() == position) return dynamic_cast<engine::Sprite*>(child);
    }
    return nullptr;
  };
  engine::SpriteFrameCache* frames = engine::SpriteFrameCache::sharedSpriteFrameCache();
  engine::Sprite* lantern = spriteAt(entry[5].pos);
  engine::Sprite* sprout = spriteAt(entry[6].pos);
  ASSERT_NE(lantern, nullptr);
  ASSERT_NE(sprout, nullptr);
  EXPECT_TRUE(lantern->isFrameDisplayed(frames->spriteFrameByName("loading6_1.png")));
  EXPECT_TRUE(sprout->isFrameDisplayed(frames->spriteFrameByName("loading7_1.png")));
  runner().frames(60);
  // A quarter turn in 4 s is 22.5 degrees a second, negative because it turns back. One frame is
  // worth 22.5 / 60 = 0.375 degrees, so the tolerance of 0.5 covers the actions starting a frame
  // late.
  EXPECT_NEAR(spriteAt(entry[4].pos)->getRotation(), -22.5f, 0.5f);
  runner().advance(0.1f);  // 1.1 s, less the frame the actions start late: the third frame
  // One loop is 0.4 s, so two loops take 0.8 s and a little under 0.3 s remains: past the change
  // to the third frame at 0.2 s, short of the fourth at 0.3 s.
  EXPECT_TRUE(lantern->isFrameDisplayed(frames->spriteFrameByName("loading6_3.png")));
  EXPECT_TRUE(sprout->isFrameDisplayed(frames->spriteFrameByName("loading7_3.png")));
}

TEST_F(ScreenFlowTest, FromTheTitleThroughLoadingToTheMenuAndIntoTheGame) {
  AppDelegate app;
  app.applicationDidFinishLaunching();
  runner().frame(0.0f);
  runner().advance(4.05f);
  engine::Scene* main = runningScene();

  // Nothing listens on port 1: the automatic sign-in fails and the game goes on.
  ASSERT_TRUE(kob::ServerSettings::setPort(1));
  tapDesign(layoutPoint("ui_02.ini", "21", 1));  // the title's start
  EXPECT_NE(main->getChildByTag(tags::kWaitingOnTitle), nullptr) << "the spinner while the sign-in runs";
  // The sign-in fails in real time, not in the game's, so each frame also sleeps 10 ms. The limit
  // of 600 frames gives it at least six real seconds before the checks below report a failure.
  for (int frame = 0; frame < 600 && main->getChildByTag(tags::kLoadingScreen) == nullptr; ++frame) {
    runner().frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // Put back before the next ASSERT, which may leave the test early and would otherwise leave port
  // 1 set for the tests that follow.
  kob::ServerSettings::restoreDefaults();
  EXPECT_EQ(main->getChildByTag(tags::kTitleScreen), nullptr);
  EXPECT_EQ(main->getChildByTag(tags::kWaitingOnTitle), nullptr);
  ASSERT_NE(dynamic_cast<LoadingLayer*>(childWith(main, tags::kLoadingScreen, zorders::kMainScreen)), nullptr);
  // The two seconds of loading and a little slack for its ticks of a tenth.
  runner().advance(2.2f);
  ASSERT_NE(childWith(main, tags::kMainMenu, zorders::kMainMenuFromLoading), nullptr);

  tapDesign(layoutPoint("ui_02.ini", "30", 0));  // the menu's start
  runner().frame();
  // The menu's start replaces the whole scene, while title, loading screen and menu took turns
  // inside the one main scene.
  ASSERT_NE(runningScene(), main);
  ASSERT_NE(gameScene(), nullptr);
  // No profile store here: the tutorial stage reads as 0, so the comic shows.
  EXPECT_NE(findNode<ComicLayer>(gameScene()), nullptr);
  EXPECT_EQ(findNode<ComicLayer>(gameScene())->getZOrder(), zorders::kComic);
}

TEST_F(ScreenFlowTest, GameSceneOfAReturningPlayerShowsTheMapOverTheBoard) {
  loadInterfaceSheets();
  // Scene 4 is the one that asks for levelmap04.jpg below.
  ChosenLooks looks(4, 1);
  engine::Scene* scene = runDesignScene();
  GameScene* game = GameScene::createWithStage(2);
  ASSERT_NE(game, nullptr);
  scene->addChild(game);
  EXPECT_TRUE(showsPicture(childWith(game, tags::kLevelBackground, zorders::kLevelBackground), "levelmap04.jpg"));
  EXPECT_EQ(childWith(game, tags::kLevelBackground, 0)->getPosition(), Point(400, 240));
  EXPECT_NE(dynamic_cast<GameLayer*>(childWith(game, tags::kBoard, zorders::kBoard)), nullptr);
  EXPECT_NE(dynamic_cast<MapLayer*>(childWith(game, tags::kLevelMap, zorders::kLevelMap)), nullptr);
  // No level has been chosen yet, so the board lies under the map without a HUD.
  EXPECT_EQ(game->getChildByTag(tags::kLevelHud), nullptr);
  EXPECT_EQ(findNode<ComicLayer>(game), nullptr);

  // Stages 0 and 1 both open with the comic as the only child, so neither board nor map exists
  // yet. The layers are never added to a scene: create alone must build this.
  for (int stage : {0, 1}) {
    GameScene* first = GameScene::createWithStage(stage);
    EXPECT_EQ(first->getChildrenCount(), 1u);
    EXPECT_NE(dynamic_cast<ComicLayer*>(childWith(first, engine::kTagInvalid, zorders::kComic)), nullptr);
  }
}

TEST_F(ScreenFlowTest, ChoosingALevelFromTheMapStartsItAndTheMapButtonComesBack) {
  loadInterfaceSheets();
  loadGameSheets();
  ChosenLooks looks(3, 1);  // the rainy pond: a frog and rain
  engine::Scene* scene = runDesignScene();
  GameScene* game = GameScene::createWithStage(2);
  scene->addChild(game);
  // Asked of the map rather than written as a number, so the button tapped and the level expected
  // below agree whatever the stored progress is.
  const int level = MapLayer::levelToPlay();

  tapDesign(levelButton(level));  // play
  EXPECT_TRUE(GameState::sharedGameState()->getSaveState()) << "a level in play is saved when the app leaves";
  EXPECT_EQ(SingleLevelState::sharedSingleLevel()->getCurrentLevel(), level);
  EXPECT_EQ(GameState::sharedGameState()->getGameMode(), GAME_MODE_SINGLE_LEVEL);
  // The save flag, level and mode are checked straight after the tap; the change of layers is
  // looked at after a frame has run.
  runner().frame();
  EXPECT_EQ(game->getChildByTag(tags::kLevelMap), nullptr);
  engine::Node* hud = childWith(game, tags::kLevelHud, zorders::kLevelHud);
  ASSERT_NE(dynamic_cast<PVEInfoLayer*>(hud), nullptr);
  EXPECT_NE(dynamic_cast<GameSceneAnimationLayer*>(childWith(hud, tags::kSceneAnimation, zorders::kSceneAnimation)),
            nullptr);
  runner().frames(3);
  // The rain is a child of the game scene and not of the HUD, so removing the HUD does not take it
  // along by itself; the end of this test checks that it goes too.
  engine::Node* rain = childWith(game, tags::kRain, zorders::kWeather);
  ASSERT_NE(rain, nullptr) << "the scene's weather, in the game scene";
  // Held past its removal for two reasons: its parent can still be read at the end, and its
  // address cannot be given to the new rain, which would make the two look like the same node.
  rain->retain();

  // The level opens on its task screen; closed, the HUD's map button leaves.
  auto* tasks = dynamic_cast<PassTipsLayer*>(childWith(game, tags::kLevelTaskScreen, zorders::kLevelTaskScreen));
  ASSERT_NE(tasks, nullptr);
  // The task screen is closed first, as the HUD's map button is tapped next. The button's own
  // position serves as a design point, which holds while the nodes above it are neither moved nor
  // scaled within the design.
  tapDesign(tasks->closeButton()->getPosition());
  EXPECT_EQ(game->getChildByTag(tags::kLevelTaskScreen), nullptr);
  tapDesign(GameInfo::shareGameInfo()->getLayout("ui_02.ini", "51")[13].pos);  // the HUD's map button
  // Back on the map no level is in play, so going to the background would no longer save one.
  EXPECT_FALSE(GameState::sharedGameState()->getSaveState());
  EXPECT_NE(dynamic_cast<MapLayer*>(childWith(game, tags::kLevelMap, zorders::kLevelMap)), nullptr);

  // Choosing again replaces the HUD and drops the old HUD's weather for the
  // new one's.
  tapDesign(levelButton(level));
  runner().frames(3);
  // Counted by tag over all children, because getChildByTag gives a single node and would hide a
  // second HUD or rain left behind.
  int huds = 0;
  int rains = 0;
  for (engine::Node* child : game->getChildren()) {
    huds += child->getTag() == tags::kLevelHud;
    rains += child->getTag() == tags::kRain;
  }
  EXPECT_EQ(huds, 1);
  EXPECT_EQ(rains, 1);
  // The old rain is out of the tree and the one found now is another node, so the weather was made
  // anew and not carried over.
  EXPECT_EQ(rain->getParent(), nullptr);
  EXPECT_NE(game->getChildByTag(tags::kRain), rain);
  // Gives back the hold taken above, after the last use of the pointer.
  rain->release();
}

TEST_F(ScreenFlowTest, TheMapsBackKeyReturnsToTheMainMenu) {
  loadInterfaceSheets();
  engine::Scene* scene = runDesignScene();
  scene->addChild(GameScene::createWithStage(2));
  runner().backKey();
  runner().frame();
  engine::Scene* main = runningScene();
  ASSERT_NE(main, scene);
  EXPECT_NE(findNode<MainScene>(main), nullptr);
  // The menu sits at the depth of the main screen here, while the one that follows the loading
  // screen has kMainMenuFromLoading, so the two ways in are told apart by depth.
  EXPECT_NE(dynamic_cast<MenuLayer*>(childWith(main, tags::kMainMenu, zorders::kMainScreen)), nullptr);
}

}  // namespace
