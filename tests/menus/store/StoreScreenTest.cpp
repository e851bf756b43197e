// The store over a level in play, against the real profile store of the Java
// host (a VM inside the test program) and the reference game server on a
// loopback port: gold purchases on the device, money purchases through the
// server, counted items, owned scenes, paging and the description line.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "ServerScreenFixture.h"
#include "data/GameInfo.h"
#include "engine/Director.h"
#include "engine/LabelTTF.h"
#include "engine/Menu.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "engine/backend/headless/HeadlessRunner.h"
#include "engine/base/MainThreadReleaseQueue.h"
#include "game/GameSceneSetup.h"
#include "menus/LoadingLayer.h"
#include "menus/StoreLayer.h"
#include "menus/StoreSliderLayer.h"
#include "net/ErrorState.h"
#include "net/KobCurl.h"
#include "net/ServerSettings.h"
#include "persist/LevelRecord.h"
#include "persist/PlayerState.h"
#include "persist/UserRecord.h"
#include "persist/sgpgz.h"
#include "rules/GameState.h"
#include "rules/SingleLevelState.h"
#include "shell/GameScene.h"
#include "shell/LogoLayer.h"
#include "toolkit/DesignSpace.h"
#include "toolkit/NodeTags.h"
#include "toolkit/TipsLayer.h"

/// A fresh process has bought neither look.
class GameStateTestAccess {
 public:
  // The two flags live on the shared GameState and would carry over from one test to the next.
  // TheLooksTakeEffectAtOnce buys a look, for example, and a later test must not start out owning
  // it.
  static void forgetLooks() {
    GameState::sharedGameState()->m_ifPurchaseLady = false;
    GameState::sharedGameState()->m_ifPurchaseMan = false;
  }
};

namespace {

using menustest::labelText;

constexpr int kLevel = 5;
// Chosen to fit the purchases below: 60 pays for a look at 50, but after items at 5 and 30 only 25
// is left, too little for it.
constexpr int kStartMoney = 60;

/// The completion of a call the test makes itself, as a screen's member.
class StoreScreenTest : public menustest::ServerScreenTest {
 protected:
  // The base fixture is set up first and torn down last, so the steps here run while its
  // environment is in place. Scene ownership is read anew because GameInfo is shared between
  // tests.
  void SetUp() override {
    ServerScreenTest::SetUp();
    GameInfo::shareGameInfo()->readSceneInfo();
    GameStateTestAccess::forgetLooks();
    loadGameSheets();
    GameState::sharedGameState()->setSaveState(false);
  }
  void TearDown() override {
    GameState::sharedGameState()->setSaveState(false);
    ServerScreenTest::TearDown();
  }

  // Hides the base's function of the same name, so the call inside has to be qualified. Tests that
  // buy with money call it before signIn and openStore.
  void startServer() { ServerScreenTest::startServer({"--start-money", std::to_string(kStartMoney)}); }

  /// The game scene with `level` in play and the store open over it.
  StoreLayer* openStore(int level = kLevel) {
    // The scene is built and run on the first call; later calls start a level in the same game
    // scene. The last store must be closed by then, since the helpers look the store up by its tag
    // and expect one at a time.
    if (m_game == nullptr) {
      engine::Scene* scene = createDesignScene();
      m_game = GameScene::createWithStage(GameScene::kTutorialDone);
      scene->addChild(m_game);
      m_game->removeChildByTag(tags::kLevelMap);
      engine::Director::sharedDirector()->runWithScene(scene);
      m_runner.frame(0.0f);
    }
    startLevel(m_game, level);
    StoreLayer* store = StoreLayer::create();
    m_game->addChild(store, zorders::kStore, tags::kStore);
    m_runner.frame();
    return store;
  }
  bool storeOpen() const { return m_game->getChildByTag(tags::kStore) != nullptr; }
  // Looked up afresh on each call and null once the store has closed, so a test must not go on
  // through it after a purchase that closes the store.
  StoreLayer* store() const { return dynamic_cast<StoreLayer*>(m_game->getChildByTag(tags::kStore)); }
  /// The message box the store shows, or "".
  std::string message() const {
    StoreLayer* open = store();
    if (open == nullptr) return "";
    for (engine::Node* child : open->getChildren()) {
      // Takes the first label of the first message box. A box without a label gives "<box>", so it
      // cannot be mistaken for no box at all.
      if (auto* box = dynamic_cast<TipsLayer*>(child)) {
        for (engine::Node* part : box->getChildren()) {
          if (auto* text = dynamic_cast<engine::LabelTTF*>(part)) return text->getString();
        }
        return "<box>";
      }
    }
    return "";
  }
  static void press(engine::MenuItem* button) {
    // A failed ASSERT leaves only this helper, not the calling test, and it needs a function that
    // returns void.
    ASSERT_NE(button, nullptr);
    // The click may close the store and with it the menu that holds the button, so an extra
    // reference keeps the button alive until activate has returned.
    button->retain();
    button->activate();
    button->release();
  }
  // Reads the count from the stored level record, not from the screen. The index j is the item's
  // number less 2: 0 is the ruby, item 2, and 1 is the hammer, item 3.
  static int levelCount(int level, int j) {
    // Starts at -1, which is no valid count, so a value that was not filled in shows up in the
    // comparison.
    int value = -1;
    sgpgz::GetIntByKey(LevelRecord::key(level), LevelRecord::kFirstAllowance + j, value);
    return value;
  }
  // Reads one field of the stored user record. An item's ownership is in the field numbered one
  // above it: item 11 in 12, item 16 in 17.
  static int userField(int index) {
    int value = -1;
    sgpgz::GetIntByKey(UserRecord::kKey, index, value);
    return value;
  }
  static const std::string& text(int index) { return GameInfo::shareGameInfo()->getText(index); }

  // Not owned here: the running scene holds the game scene. It is null until the first openStore,
  // and each test gets a fixture object of its own.
  GameScene* m_game = nullptr;
};

TEST_F(StoreScreenTest, APropBoughtWithGoldComesIntoTheHandAndCountsDown) {
  openStore();
  player()->setGold(1000);
  const int ruby = 2;  // counted first
  const int price = GameInfo::shareGameInfo()->getStoreItem(ruby).coin;
  ASSERT_GT(price, 0);
  // The list tags its parts by item number plus an offset for the kind of part, so the ruby's
  // count label is 2 + kCountTag.
  EXPECT_EQ(labelText(store()->list()->getChildByTag(ruby + StoreSliderLayer::kCountTag)), "5");
  press(store()->list()->itemButton(StoreSliderLayer::kGoldButtonTag, ruby));
  EXPECT_EQ(player()->getGold(), 1000 - price);
  EXPECT_EQ(GameState::sharedGameState()->getNewUnit(), UNIT_RUBY) << "the ruby is in hand";
  // The allowance of 5 has gone down by one in the stored record as well.
  EXPECT_EQ(levelCount(kLevel, 0), 4);
  EXPECT_FALSE(storeOpen()) << "a prop for the board closes the store";
}

TEST_F(StoreScreenTest, TooLittleGoldSaysSoAndBuysNothing) {
  openStore();
  player()->setGold(10);
  // The unit in hand is noted before the click, because the shared GameState may still hold one
  // from an earlier test.
  const UnitType hand = GameState::sharedGameState()->getNewUnit();
  press(store()->list()->itemButton(StoreSliderLayer::kGoldButtonTag, 3));
  EXPECT_EQ(message(), text(74));
  EXPECT_EQ(player()->getGold(), 10);
  EXPECT_EQ(GameState::sharedGameState()->getNewUnit(), hand);
  EXPECT_EQ(levelCount(kLevel, 1), 5);
  EXPECT_TRUE(storeOpen());
}

TEST_F(StoreScreenTest, ACountGoesDownToADisabledButtonAndTheNextLevelHasItsOwn) {
  // The record has to exist before a field of it can be altered, and both must happen before the
  // store opens and shows the count.
  ASSERT_TRUE(LevelRecord::createIfMissing(kLevel));
  ASSERT_TRUE(sgpgz::AlterData(LevelRecord::key(kLevel), LevelRecord::kFirstAllowance + 1, 1));
  openStore();
  player()->setGold(1000);
  const int hammer = 3;
  engine::MenuItem* gold = store()->list()->itemButton(StoreSliderLayer::kGoldButtonTag, hammer);
  ASSERT_TRUE(gold->isEnabled());
  EXPECT_EQ(labelText(store()->list()->getChildByTag(hammer + StoreSliderLayer::kCountTag)), "1");
  press(gold);
  EXPECT_EQ(levelCount(kLevel, 1), 0);

  // Starts the same level again: the count comes from the stored record, so a restart does not
  // refill it.
  openStore();
  EXPECT_EQ(labelText(store()->list()->getChildByTag(hammer + StoreSliderLayer::kCountTag)), "0");
  EXPECT_FALSE(store()->list()->itemButton(StoreSliderLayer::kGoldButtonTag, hammer)->isEnabled());
  // No purchase closes the store this time, so it is closed by hand before the next one opens.
  store()->onCloseClick(nullptr);

  openStore(kLevel + 1);
  EXPECT_EQ(labelText(store()->list()->getChildByTag(hammer + StoreSliderLayer::kCountTag)), "5");
  EXPECT_TRUE(store()->list()->itemButton(StoreSliderLayer::kGoldButtonTag, hammer)->isEnabled());
}

TEST_F(StoreScreenTest, MoneyPurchasesGoThroughTheServer) {
  startServer();
  signIn();
  openStore();
  ASSERT_TRUE(framesUntil([this] { return labelText(store()->moneyLabel()) == std::to_string(kStartMoney); }))
      << "the balance from the server";
  // The server's prices replace the game data's.
  ASSERT_TRUE(framesUntil([this] {
    return labelText(store()->list()->getChildByTag(0 + StoreSliderLayer::kMoneyPriceTag)) == "5";
  }));

  const int strengthBefore = player()->getStrength();
  // A money purchase ends only when the server's reply arrives in a later frame, so the list
  // reports that it is purchasing right after the click.
  press(store()->list()->itemButton(StoreSliderLayer::kMoneyButtonTag, 0));
  EXPECT_TRUE(store()->list()->isPurchasing());
  m_runner.backKey();
  EXPECT_TRUE(storeOpen()) << "the back key waits for the purchase";
  // This item closes the store once it is paid for, so the wait is on the store itself and not on
  // the list, which goes with it.
  ASSERT_TRUE(framesUntil([this] { return !storeOpen(); }));
  EXPECT_EQ(player()->getStrength(), strengthBefore + 100);

  // A scene for 30: bought, owned, the store stays open with a use button.
  openStore();
  const int pond = 11;  // scene 2
  press(store()->list()->itemButton(StoreSliderLayer::kMoneyButtonTag, pond));
  ASSERT_TRUE(framesUntil([this] { return !store()->list()->isPurchasing(); }));
  EXPECT_TRUE(storeOpen());
  EXPECT_EQ(message(), "");
  EXPECT_TRUE(store()->list()->itemButton(StoreSliderLayer::kUseButtonTag, pond)->isVisible());
  EXPECT_FALSE(store()->list()->itemButton(StoreSliderLayer::kMoneyButtonTag, pond)->isVisible());
  EXPECT_EQ(userField(pond + 1), 1);
  // Scene items start at 10, and the ownership index is the item less 10: the pond, item 11, has
  // index 1 although it is scene 2.
  EXPECT_EQ(GameInfo::shareGameInfo()->getSceneInfo(pond - 10), 1);
  // 60 at the start, less 5 for the first item and 30 for the scene, leaves 25.
  ASSERT_TRUE(framesUntil([this] { return labelText(store()->moneyLabel()) == "25"; }));

  // The General's look costs 50, more than is left.
  press(store()->list()->itemButton(StoreSliderLayer::kMoneyButtonTag, 16));
  ASSERT_TRUE(framesUntil([this] { return !store()->list()->isPurchasing(); }));
  EXPECT_EQ(message(), text(90));
  EXPECT_FALSE(GameState::sharedGameState()->getIfPurchaseLady());

  // Putting the scene to use switches the background and the block style.
  store()->getChildren().back()->removeFromParentAndCleanup(true);  // the message box
  press(store()->list()->itemButton(StoreSliderLayer::kUseButtonTag, pond));
  EXPECT_FALSE(storeOpen());
  auto* background = dynamic_cast<engine::Sprite*>(m_game->getChildByTag(tags::kLevelBackground));
  ASSERT_NE(background, nullptr);
  // Compares texture pointers: the background must use the very texture the cache keeps under that
  // file name.
  EXPECT_EQ(background->getTexture(), engine::TextureCache::sharedTextureCache()->textureForKey("levelmap02.jpg"));
  EXPECT_EQ(GameInfo::shareGameInfo()->getBackground(), 2);
  EXPECT_EQ(GameInfo::shareGameInfo()->getBlockSet(), 4);
  // The choice must reach the stored user record too, not just the game data in memory.
  EXPECT_EQ(userField(UserRecord::kScene), 2);
  EXPECT_EQ(userField(UserRecord::kBlockStyle), 4);
}

TEST_F(StoreScreenTest, TheLooksTakeEffectAtOnce) {
  startServer();
  signIn();
  openStore();
  // Item 16 costs 50, which the starting 60 covers here because nothing was bought before it.
  press(store()->list()->itemButton(StoreSliderLayer::kMoneyButtonTag, 16));
  ASSERT_TRUE(framesUntil([this] { return !store()->list()->isPurchasing(); }));
  EXPECT_TRUE(GameState::sharedGameState()->getIfPurchaseLady()) << "the General's look";
  EXPECT_EQ(userField(17), 1);
  EXPECT_TRUE(store()->list()->getChildByTag(16 + StoreSliderLayer::kOwnedMarkTag)->isVisible());
}

TEST_F(StoreScreenTest, WithNoServerMoneyPurchasesFailAndGoldStillBuys) {
  // Set before the store opens, because opening it already calls the server.
  kob::ServerSettings::setPort(1);  // nothing listens there
  openStore();
  player()->setGold(1000);
  press(store()->list()->itemButton(StoreSliderLayer::kMoneyButtonTag, 5));
  // The store stays open when the purchase fails, so the list can be asked here until the attempt
  // is over.
  ASSERT_TRUE(framesUntil([this] { return !store()->list()->isPurchasing(); }));
  EXPECT_EQ(message(), text(96));
  // The message box was added last, so it is the store's last child. It is removed before the next
  // purchase is tried.
  store()->getChildren().back()->removeFromParentAndCleanup(true);
  press(store()->list()->itemButton(StoreSliderLayer::kGoldButtonTag, 5));
  EXPECT_EQ(GameState::sharedGameState()->getNewUnit(), UNIT_MAIN_1);
  EXPECT_FALSE(storeOpen());
}

TEST_F(StoreScreenTest, AReplyAfterTheStoreClosedStillMakesTheItemTheirs) {
  startServer();
  signIn();
  openStore();
  const int shrine = 12;
  press(store()->list()->itemButton(StoreSliderLayer::kMoneyButtonTag, shrine));
  ASSERT_TRUE(store()->list()->isPurchasing());
  // Takes the store away while the request is still under way, so the reply has to be handled
  // without the screen that asked for it.
  store()->removeFromParentAndCleanup(true);
  // Waits on the stored record, since there is no list left to ask. The lambda needs no capture:
  // userField is static and shrine is a constant.
  ASSERT_TRUE(framesUntil([] { return userField(shrine + 1) == 1; }));
  EXPECT_EQ(GameInfo::shareGameInfo()->getSceneInfo(shrine - 10), 1);
  m_runner.frames(5);
  // Empties the queue of releases left for the main thread, so that what the reply let go is freed
  // within this test.
  engine::drainMainThreadReleases();
}

TEST_F(StoreScreenTest, PagesMoveTheListByThreeRowsBetweenItsEnds) {
  openStore();
  StoreSliderLayer* list = store()->list();
  // A page is three rows of 112, so 336. Two pages reach the end at 672, and the third click must
  // leave the list there.
  const float down[] = {336.0f, 672.0f, 672.0f};
  for (float expected : down) {
    store()->onNextClick(nullptr);
    // The list moves over a short time; 0.2 seconds is enough for it to arrive before its place is
    // read.
    m_runner.advance(0.2f);
    EXPECT_FLOAT_EQ(list->getPositionY(), expected);
  }
  const float up[] = {336.0f, 0.0f, 0.0f};
  for (float expected : up) {
    store()->onPreClick(nullptr);
    m_runner.advance(0.2f);
    EXPECT_FLOAT_EQ(list->getPositionY(), expected);
  }
}

TEST_F(StoreScreenTest, TheTouchedItemIsDescribedAndMarked) {
  const struct {
    float x, y;
    int item;
  } cases[] = {{200, 349, 0}, {500, 349, 1}, {300, 237, 2}, {700, 125, 5}, {100, 300, -1}, {760, 300, -1},
               {300, 500, -1}};
  // The item is row * 2 + column, with rows 112 apart: (700, 125) is in the third row on the
  // right, 2 * 2 + 1 = 5. Points beside or above the list give -1.
  for (const auto& c : cases) {
    EXPECT_EQ(StoreSliderLayer::itemAt(engine::Point(c.x, c.y)), c.item) << c.x << "," << c.y;
  }
  openStore();
  m_runner.tap(engine::Point(200, 300));
  EXPECT_EQ(store()->description(), GameInfo::shareGameInfo()->getStoreItem(0).info);
  EXPECT_EQ(store()->list()->getChildByTag(0 + StoreSliderLayer::kBackgroundTag)->getColor(),
            engine::Color3B(255, 0, 0));
  // The second row on the right, item 3. One item is marked at a time, so item 0 must turn from
  // red back to white.
  m_runner.tap(engine::Point(600, 200));
  EXPECT_EQ(store()->list()->selectedItem(), 3);
  EXPECT_EQ(store()->list()->getChildByTag(0 + StoreSliderLayer::kBackgroundTag)->getColor(),
            engine::Color3B(255, 255, 255));
  // A tap beside the list clears the description instead of keeping the last one.
  m_runner.tap(engine::Point(100, 300));
  EXPECT_EQ(store()->description(), "");
}

TEST_F(StoreScreenTest, TheTutorialOffersOnlyTheFreeRuby) {
  openStore(0);
  // Level 0 is the tutorial, and the store's own menu is already disabled there before tutorial()
  // is called on the list.
  EXPECT_FALSE(dynamic_cast<engine::Menu*>(store()->getChildByTag(StoreLayer::kMenuTag))->isEnabled());
  StoreSliderLayer* list = store()->list();
  list->tutorial();
  for (int item = 0; item <= 5; ++item) {
    SCOPED_TRACE(item);
    // An item may have no gold button, in which case itemButton gives null and the check is
    // skipped. Of those that have one, only item 2 stays enabled.
    if (engine::MenuItem* gold = list->itemButton(StoreSliderLayer::kGoldButtonTag, item)) {
      EXPECT_EQ(gold->isEnabled(), item == 2);
    }
    EXPECT_FALSE(list->itemButton(StoreSliderLayer::kMoneyButtonTag, item)->isEnabled());
  }
  EXPECT_EQ(labelText(list->getChildByTag(3 + StoreSliderLayer::kCountTag)), "5");
  // With no gold at all, the purchase can succeed only if the ruby costs nothing.
  player()->setGold(0);
  press(list->itemButton(StoreSliderLayer::kGoldButtonTag, 2));
  EXPECT_EQ(player()->getGold(), 0) << "free in the tutorial";
  EXPECT_EQ(GameState::sharedGameState()->getNewUnit(), UNIT_RUBY);
}

}  // namespace
