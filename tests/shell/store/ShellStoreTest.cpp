// The shell against the real profile store of the Java host, in a VM inside
// the test program: the tutorial stage the profile holds decides what the
// game scene shows, and going to the background stores the running level
// only while one is played.
#include <gtest/gtest.h>

#include <string>

#include "JvmFixture.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/backend/headless/HeadlessRunner.h"
#include "persist/LevelRecord.h"
#include "persist/PlayerState.h"
#include "persist/UserRecord.h"
#include "persist/sgpgz.h"
#include "rules/GameState.h"
#include "shell/AppDelegate.h"
#include "toolkit/DesignSpace.h"
#include "shell/GameScene.h"
#include "shell/LogoLayer.h"
#include "toolkit/NodeTags.h"
#include "menus/StandInComicLayer.h"
#include "toolkit/StandInLayer.h"
#include "menus/LoadingLayer.h"
#include "menus/StandInMapLayer.h"

namespace {

class ShellStoreTest : public kobtest::JvmTest {
 protected:
  void SetUp() override {
    JvmTest::SetUp();
    ASSERT_TRUE(UserRecord::prepareStore()) << "a first-run profile in the test's own folder";
    GameState::sharedGameState()->setSaveState(false);
  }
  void TearDown() override {
    engine::Director::sharedDirector()->purgeScenes();
    GameState::sharedGameState()->setSaveState(false);
    JvmTest::TearDown();
  }

  static int userField(int index) {
    int value = -1;
    sgpgz::GetIntByKey(UserRecord::kKey, index, value);
    return value;
  }
  static int levelScore(int level) {
    std::string value;
    if (!sgpgz::KobGetStringByDecipher(LevelRecord::key(level), value) || value.empty()) return -1;
    return LevelRecord::numbers(value)[LevelRecord::kScore];
  }
  void tap(const engine::Point& design) { m_runner.tap(design); }

  engine::HeadlessRunner m_runner;
};

bool showsComic(const engine::Node* gameScene) {
  for (engine::Node* child : gameScene->getChildren()) {
    if (dynamic_cast<StandInComicLayer*>(child) != nullptr) return true;
  }
  return false;
}

TEST_F(ShellStoreTest, TheProfilesTutorialStageChoosesComicOrMap) {
  EXPECT_EQ(readTutorialStage(), 0) << "a first run";
  const struct {
    int stage;
    bool comic;
  } cases[] = {{0, true}, {1, true}, {2, false}, {3, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stage);
    ASSERT_TRUE(sgpgz::AlterData(UserRecord::kKey, UserRecord::kIntroStage, c.stage));
    EXPECT_EQ(readTutorialStage(), c.stage);
    GameScene* scene = GameScene::create();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(showsComic(scene), c.comic);
    EXPECT_EQ(scene->getChildByTag(tags::kLevelMap) != nullptr, !c.comic);
  }
}

TEST_F(ShellStoreTest, TheBackgroundStoresTheLevelOnlyWhileItIsPlayed) {
  loadInterfaceSheets();
  loadGameSheets();
  engine::Scene* scene = createDesignScene();
  scene->addChild(GameScene::createWithStage(GameScene::kTutorialDone));
  engine::Director::sharedDirector()->runWithScene(scene);
  m_runner.frame(0.0f);
  const int level = StandInMapLayer::levelToPlay();
  PlayerState* player = GameState::sharedGameState()->getPlayerState();
  AppDelegate app;

  // The level map shows: nothing is saved.
  const int goldBefore = userField(UserRecord::kGold);
  player->setGold(goldBefore + 55);
  app.applicationDidEnterBackground();
  app.applicationWillEnterForeground();
  EXPECT_EQ(userField(UserRecord::kGold), goldBefore);
  EXPECT_EQ(levelScore(level), -1) << "no record of a level never played";

  tap(GameInfo::shareGameInfo()->getLayout("map01.ini", "map01")[level - 3].pos);  // the map's button
  ASSERT_TRUE(GameState::sharedGameState()->getSaveState());
  player->setScore(1234);
  player->setGold(goldBefore + 77);
  app.applicationDidEnterBackground();
  app.applicationWillEnterForeground();
  EXPECT_EQ(levelScore(level), 1234);
  EXPECT_EQ(userField(UserRecord::kGold), goldBefore + 77);
}

}  // namespace
