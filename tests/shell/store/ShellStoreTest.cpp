// The shell against the real profile store of the Java host, in a VM inside
// the test program: the tutorial stage the profile holds decides what the
// game scene shows, going to the background stores the running level only
// while one is played, and a level left for the map is resumed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "JvmFixture.h"
#include "data/GameInfo.h"
#include "engine/Director.h"
#include "engine/MenuItem.h"
#include "engine/Scene.h"
#include "engine/backend/headless/HeadlessRunner.h"
#include "game/GameLayer.h"
#include "persist/LevelRecord.h"
#include "persist/PlayerState.h"
#include "persist/UserRecord.h"
#include "persist/sgpgz.h"
#include "rules/GameState.h"
#include "rules/SingleLevelState.h"
#include "shell/AppDelegate.h"
#include "toolkit/BasicLayer.h"
#include "toolkit/DesignSpace.h"
#include "shell/GameScene.h"
#include "shell/LogoLayer.h"
#include "toolkit/NodeTags.h"
#include "menus/ComicLayer.h"
#include "menus/LoadingLayer.h"
#include "menus/MapLayer.h"

namespace {

// Each test starts from a first-run profile and a headless engine. The save flag is lowered before
// and after, because the game state is shared and outlives the fixture.
class ShellStoreTest : public kobtest::JvmTest {
 protected:
  void SetUp() override {
    JvmTest::SetUp();
    ASSERT_TRUE(UserRecord::prepareStore()) << "a first-run profile in the test's own folder";
    GameState::sharedGameState()->setSaveState(false);
  }
  void TearDown() override {
    // The scenes go while the base fixture is still up; m_runner, a member, is destroyed only
    // after this method returns.
    engine::Director::sharedDirector()->purgeScenes();
    GameState::sharedGameState()->setSaveState(false);
    JvmTest::TearDown();
  }

  static int userField(int index) {
    // The result of the read is not looked at; -1 is what comes back if nothing was stored into
    // value.
    int value = -1;
    sgpgz::GetIntByKey(UserRecord::kKey, index, value);
    return value;
  }
  // Gives -1 for a missing or empty record, which keeps "never saved" apart from a saved score of
  // 0.
  static int levelScore(int level) {
    std::string value;
    if (!sgpgz::KobGetStringByDecipher(LevelRecord::key(level), value) || value.empty()) return -1;
    return LevelRecord::numbers(value)[LevelRecord::kScore];
  }
  void tap(const engine::Point& design) { m_runner.tap(design); }

  engine::HeadlessRunner m_runner;
};

// Looks at direct children only; a comic nested deeper would not be found.
bool showsComic(const engine::Node* gameScene) {
  for (engine::Node* child : gameScene->getChildren()) {
    if (dynamic_cast<ComicLayer*>(child) != nullptr) return true;
  }
  return false;
}

// Stages 0 and 1 open with the comic, 2 and 3 with the level map. Each case writes the stage to
// the store before it builds a new scene, so the choice follows the stored value.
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
    // Checked together with the comic, this shows that exactly one of the two is up.
    EXPECT_EQ(scene->getChildByTag(tags::kLevelMap) != nullptr, !c.comic);
  }
}

// Goes to the background twice, once on the map and once inside a level, and reads the results
// from the store, not from the game state in memory.
TEST_F(ShellStoreTest, TheBackgroundStoresTheLevelOnlyWhileItIsPlayed) {
  loadInterfaceSheets();
  loadGameSheets();
  engine::Scene* scene = createDesignScene();
  scene->addChild(GameScene::createWithStage(GameScene::kTutorialDone));
  engine::Director::sharedDirector()->runWithScene(scene);
  m_runner.frame(0.0f);
  const int level = MapLayer::levelToPlay();
  PlayerState* player = GameState::sharedGameState()->getPlayerState();
  AppDelegate app;

  // The level map shows: nothing is saved.
  const int goldBefore = userField(UserRecord::kGold);
  // Memory now differs from the store by 55, so an unwanted save would show in the stored gold.
  player->setGold(goldBefore + 55);
  app.applicationDidEnterBackground();
  app.applicationWillEnterForeground();
  EXPECT_EQ(userField(UserRecord::kGold), goldBefore);
  EXPECT_EQ(levelScore(level), -1) << "no record of a level never played";

  // Level 3 has layout entry 0, hence the offset.
  tap(GameInfo::shareGameInfo()->getLayout("map01.ini", "map01")[level - 3].pos);  // the map's button
  ASSERT_TRUE(GameState::sharedGameState()->getSaveState());
  player->setScore(1234);
  // A second amount, 77 instead of 55, so the stored value can only come from this save.
  player->setGold(goldBefore + 77);
  app.applicationDidEnterBackground();
  app.applicationWillEnterForeground();
  EXPECT_EQ(levelScore(level), 1234);
  EXPECT_EQ(userField(UserRecord::kGold), goldBefore + 77);
}

/// The sprites of the board view against the rules' board.
bool boardViewAgrees(GameLayer* board) {
  GameState* state = GameState::sharedGameState();
  for (int x = 0; x < 6; ++x) {
    for (int y = 0; y < 6; ++y) {
      // The rules keep the board as one array with cell (x, y) at x * 6 + y: cell (2, 3) is entry
      // 15.
      int expected = state->getMap()[x * 6 + y];
      // A locker cell is compared by the unit getLockerUnit gives, not by the locker mark itself.
      if (expected == UNIT_LOCKER) expected = state->getLockerUnit();
      engine::Sprite* sprite = board->cellSprite(x, y);
      // A hidden sprite counts as 0, whatever tag it still carries.
      if ((sprite->isVisible() ? GameLayer::ruleUnit(sprite->getTag()) : 0) != expected) return false;
    }
  }
  return true;
}

// Plays up to five moves, leaves by the HUD's map button and picks the same level again; the
// rules' board, the score and the sprites must all come back.
TEST_F(ShellStoreTest, ALevelLeftForTheMapIsResumedWithTheSameBoard) {
  GameInfo::shareGameInfo()->setLanguage(0);
  loadInterfaceSheets();
  loadGameSheets();  // the map's pictures
  engine::Scene* scene = createDesignScene();
  GameScene* game = GameScene::createWithStage(GameScene::kTutorialDone);
  scene->addChild(game);
  engine::Director::sharedDirector()->runWithScene(scene);
  m_runner.frame(0.0f);
  GameState* state = GameState::sharedGameState();
  state->getPlayerState()->setStrength(150);
  // Looked up by tag at every call, so no pointer is kept to a board that has since left the
  // scene.
  auto board = [game] { return dynamic_cast<GameLayer*>(game->getChildByTag(tags::kBoard)); };
  auto settle = [&] {
    // Waits at most 600 frames, ten seconds of game time, for the board to take touches again.
    for (int frame = 0; frame < 600 && !board()->acceptsTouches(); ++frame) m_runner.frame(1.0f / 60.0f);
  };
  // A failed ASSERT inside a lambda leaves only the lambda; the test itself goes on with its next
  // line.
  auto closeTasks = [&] {
    auto* tasks = dynamic_cast<BasicLayer*>(game->getChildByTag(tags::kLevelTaskScreen));
    ASSERT_NE(tasks, nullptr);
    tap(tasks->closeButton()->getPosition());
  };

  auto chooseOnMap = [&](int level) {
    auto* map = dynamic_cast<MapLayer*>(game->getChildByTag(tags::kLevelMap));
    ASSERT_NE(map, nullptr);
    ASSERT_NE(map->levelButton(level), nullptr);
    // The button is activated directly, so it does not matter where it lies in the window.
    map->levelButton(level)->activate();
    m_runner.frame();
  };

  const int level = MapLayer::levelToPlay();
  chooseOnMap(level);
  ASSERT_EQ(SingleLevelState::sharedSingleLevel()->getCurrentLevel(), level);
  closeTasks();
  // Walks the 36 cells in order, so move 8 is cell (1, 2), and stops after five placements.
  for (int move = 0, placed = 0; move < 36 && placed < 5; ++move) {
    const MapPoint cell(move / 6, move % 6);
    // The comparison relies on the order of the unit values: a new unit above UNIT_TAOIST is not
    // placed.
    if (state->getMap()[cell.x * 6 + cell.y] != UNIT_EMPTY || state->getNewUnit() > UNIT_TAOIST) continue;
    tap(GameLayer::modelToView(cell.x, cell.y));
    tap(GameLayer::modelToView(cell.x, cell.y));
    settle();
    // Iterates over a copy, because removing a child changes the list being walked. Achievement
    // nodes are cleared after each move so that none is left over the board for the next taps.
    for (engine::Node* child : std::vector<engine::Node*>(game->getChildren())) {
      if (child->getZOrder() == zorders::kAchievementInPlay) child->removeFromParentAndCleanup(true);
    }
    ++placed;
  }
  // Without a move the later comparisons could pass on an untouched board.
  ASSERT_GT(state->getMoveNum(), 0);
  // Copied out, since the pointer leads to the live board, which leaving and resuming may rewrite.
  const std::vector<UnitType> boardBefore(state->getMap(), state->getMap() + 36);
  const int scoreBefore = state->getPlayerState()->getScore();

  tap(GameInfo::shareGameInfo()->getLayout("ui_02.ini", "51")[13].pos);  // the HUD's map button
  ASSERT_NE(game->getChildByTag(tags::kLevelMap), nullptr);
  EXPECT_EQ(levelScore(level), scoreBefore) << "the level was saved on leaving";

  chooseOnMap(level);  // the same level again
  ASSERT_EQ(SingleLevelState::sharedSingleLevel()->getCurrentLevel(), level);
  EXPECT_EQ(std::vector<UnitType>(state->getMap(), state->getMap() + 36), boardBefore);
  EXPECT_EQ(state->getPlayerState()->getScore(), scoreBefore);
  // The rules' board may be right while the sprites are not, so the view is checked separately.
  EXPECT_TRUE(boardViewAgrees(board()));
}

}  // namespace
