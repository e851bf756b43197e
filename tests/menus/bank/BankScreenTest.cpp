// The store's bank tab against the reference game server and the Java host's
// profile store (a VM inside the test program). The payment is the Java
// side's: a stand-in takes the order, credits the wallet with the server's
// operator tool as the store's billing back end would, and reports the
// result through the native payment callback from a thread of its own.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "LoopbackServer.h"
#include "ServerScreenFixture.h"
#include "data/GameInfo.h"
#include "engine/Director.h"
#include "engine/LabelTTF.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "menus/BankLayer.h"
#include "menus/StoreLayer.h"
#include "net/ServerSettings.h"
#include "persist/PlayerState.h"
#include "persist/UserRecord.h"
#include "rules/GameState.h"
#include "social/CPlatformsCallback.h"
#include "toolkit/DesignSpace.h"
#include "toolkit/TipsDialogLayer.h"

namespace {

using menustest::labelText;

// Handed to the server as --start-money, so a new guest's wallet holds 60 and a credit of 550 has
// to show as 610.
constexpr int kStartMoney = 60;

/// What the payment stand-in was handed.
struct Order {
  // JSON with the keys id, name and price. The tests compare it as one string, so the order of the
  // keys and the quotes around the price count too.
  std::string text;
  int playerId = -1;
};

// Plays the payment side of the bank. The hook set in SetUp records an order instead of opening a
// payment, and the test then decides with credit and report what the billing did and what the bank
// hears of it.
class BankScreenTest : public menustest::ServerScreenTest {
 protected:
  void SetUp() override {
    ServerScreenTest::SetUp();
    // The purchase flag lives in the shared GameState and would outlast a test, so it is cleared
    // both before and after.
    GameState::sharedGameState()->setPurchaseState(false);
    // The hook captures this fixture, which is why TearDown has to take it out again before the
    // fixture is destroyed.
    BankLayer::setPaymentStart([this](const std::string& order, int playerId) {
      m_orders.push_back({order, playerId});
      // The order is recorded even when the answer is false, so a test can see that the bank asked
      // and was turned down.
      return m_paymentStarts;
    });
  }
  void TearDown() override {
    BankLayer::setPaymentStart(nullptr);
    GameState::sharedGameState()->setPurchaseState(false);
    ServerScreenTest::TearDown();
  }

  void startServer() { ServerScreenTest::startServer({"--start-money", std::to_string(kStartMoney)}); }

  /// The store on a scene of its own with its bank tab open.
  BankLayer* openBank() {
    // The scene is made once per test. A second openBank only swaps the store on it, as the
    // language test does for its second language.
    if (m_scene == nullptr) {
      m_scene = createDesignScene();
      engine::Director::sharedDirector()->runWithScene(m_scene);
    }
    if (m_store != nullptr) m_store->removeFromParentAndCleanup(true);
    m_store = StoreLayer::create();
    m_scene->addChild(m_store, 100);
    // A frame of zero length lets the director take up the scene and the store before the tab is
    // pressed, without moving game time on.
    m_runner.frame(0.0f);
    m_store->onBankClick(nullptr);
    m_runner.frame();
    return bank();
  }
  // Looked up at each use instead of being kept, because openBank replaces the store and the bank
  // goes with it. The result is null while the tab is not open.
  BankLayer* bank() const { return dynamic_cast<BankLayer*>(m_store->getChildByTag(StoreLayer::kBankTag)); }
  bool waitForPacks() {
    // The spinner goes when the request ends, well or badly, and showsPacks then tells which. A
    // failed request therefore gives false at once instead of using up the 20 s.
    return framesUntil([this] { return bank()->getChildByTag(BankLayer::kSpinnerTag) == nullptr; }) &&
           bank()->showsPacks();
  }
  engine::MenuItem* buyButton(int pack) const {
    // Tags are a base plus the pack's index, and the button sits one level down, inside the pack's
    // own menu. Null means that the pack has not been built.
    engine::Node* menu = bank()->getChildByTag(pack + BankLayer::kPackMenuTag);
    return menu == nullptr ? nullptr
                           : dynamic_cast<engine::MenuItem*>(menu->getChildByTag(pack + BankLayer::kBuyButtonTag));
  }
  void buy(int pack) {
    engine::MenuItem* button = buyButton(pack);
    ASSERT_NE(button, nullptr);
    // Runs the button's action directly, with no touch and no hit test, so buying does not depend
    // on where the button is drawn.
    button->activate();
  }
  /// The toast on the bank, or "".
  std::string toast() const {
    // Goes from the toast layer through its boxes to the first label. A toast without a label
    // gives "<toast>", so it can't be mistaken for having no toast at all.
    for (engine::Node* child : bank()->getChildren()) {
      if (dynamic_cast<TipsDialogLayer*>(child) == nullptr) continue;
      for (engine::Node* box : child->getChildren()) {
        for (engine::Node* part : box->getChildren()) {
          if (auto* label = dynamic_cast<engine::LabelTTF*>(part)) return label->getString();
        }
      }
      return "<toast>";
    }
    return "";
  }
  // This spinner hangs on the store, although its tag constant belongs to the bank.
  bool signInSpinner() const { return m_store->getChildByTag(BankLayer::kSignInSpinnerTag) != nullptr; }
  std::string money() const { return labelText(m_store->moneyLabel()); }
  static const std::string& text(int index) { return GameInfo::shareGameInfo()->getText(index); }

  /// What the store's billing does once paid: the server's wallet credited
  /// through the operator's tool.
  void credit(int amount) {
    // The operator's tool is expected beside the server script and works on the database of the
    // running server. The player id is one of its arguments, so the player must have an account
    // before a test credits anything.
    const std::string admin = std::filesystem::path(KOB_SERVER_SCRIPT).parent_path() / "admin.py";
    const std::string command = "python3 '" + admin + "' --db '" + m_server->databasePath() + "' credit " +
                                player()->getPlayerId() + " " + std::to_string(amount) + " > /dev/null";
    // Only the tool's normal output is discarded; a non-zero exit fails the test and prints the
    // command.
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
  }
  /// The payment's results, as the Java side reports them, from its thread.
  static void report(std::vector<int> results) {
    // The join makes report return only after the thread has delivered its results. No frame runs
    // in between, so several results in one call are all waiting when the next frame starts.
    std::thread java([results] {
      for (int result : results) CPlatformsCallback::handlePurchaseResponse(result);
    });
    java.join();
  }

  engine::Scene* m_scene = nullptr;
  StoreLayer* m_store = nullptr;
  std::vector<Order> m_orders;
  // What the payment hook answers; false plays a payment that could not be started.
  bool m_paymentStarts = true;
};

TEST_F(BankScreenTest, ThePacksAreThoseOfThePlayersLanguage) {
  startServer();
  struct Case {
    int language;
    const char* amounts[5];
    const char* prices[5];
  };
  const Case cases[] = {
      {0, {"100", "550", "1200", "2500", "6500"}, {"0.99", "4.99", "9.99", "19.99", "49.99"}},
      {1, {"60", "300", "680", "1280", "3280"}, {"6.00", "30.00", "68.00", "128.00", "328.00"}},
  };
  for (const Case& c : cases) {
    // The language is set before the store is built anew, so that the bank opens with it and shows
    // that language's packs.
    GameInfo::shareGameInfo()->setLanguage(c.language);
    openBank();
    ASSERT_TRUE(waitForPacks()) << "language " << c.language;
    EXPECT_TRUE(bank()->isTouchEnabled());
    EXPECT_FALSE(bank()->showsRetry());
    for (int i = 0; i < BankLayer::kPackCount; ++i) {
      EXPECT_EQ(labelText(bank()->getChildByTag(i + BankLayer::kAmountTag)), c.amounts[i]) << c.language << " " << i;
      EXPECT_EQ(labelText(bank()->getChildByTag(i + BankLayer::kPriceTag)), c.prices[i]) << c.language << " " << i;
      EXPECT_NE(bank()->getChildByTag(i + BankLayer::kCurrencyTag), nullptr);
      EXPECT_NE(bank()->getChildByTag(i + BankLayer::kPricePlateTag), nullptr);
      EXPECT_NE(buyButton(i), nullptr);
    }
  }
}

TEST_F(BankScreenTest, ATouchSelectsThePackUnderItAndOnlyInsideTheGrid) {
  startServer();
  openBank();
  ASSERT_TRUE(waitForPacks());
  // A description is the amount followed by text 81 of the current language, the same name that
  // the orders carry.
  auto name = [](const char* amount) { return amount + text(81); };
  // A marker put in before each tap. It tells a description that the tap left alone from one that
  // the tap set to empty.
  const std::string unchanged = "unchanged";
  struct Case {
    float x, y;
    int selected;  // afterwards
    std::string description;
  };
  // The rows build on each other, because the selection carries over: 594,237 selects pack 3, and
  // the touches outside leave it at 3. The x values also probe the edges, since 138 and 745 hit a
  // pack while 137 and 746 miss the grid. The empty place is inside the grid, so it clears the
  // description but keeps the selection.
  const Case cases[] = {
      {288, 349, 0, name("100")},
      {594, 237, 3, name("2500")},
      {137, 237, 3, unchanged},  // left of the grid: nothing
      {746, 237, 3, unchanged},  // right of the grid: nothing
      {288, 420, 3, unchanged},  // above the grid: nothing
      {594, 125, 3, ""},         // the empty place beside the last pack
      {138, 125, 4, name("6500")},
      {745, 349, 1, name("550")},
  };
  for (const Case& c : cases) {
    m_store->setDescription(unchanged);
    m_runner.tap(engine::Point(c.x, c.y));
    EXPECT_EQ(bank()->selectedPack(), c.selected) << c.x << "," << c.y;
    EXPECT_EQ(m_store->description(), c.description) << c.x << "," << c.y;
    for (int i = 0; i < BankLayer::kPackCount; ++i) {
      const engine::Color3B tint = bank()->getChildByTag(i + BankLayer::kBackgroundTag)->getColor();
      const bool red = tint == engine::Color3B(255, 0, 0);
      // Checks all packs after each tap, so a tint left behind on the previous pack fails as well
      // as one missing from the new pack.
      EXPECT_EQ(red, i == bank()->selectedPack()) << "pack " << i << " after " << c.x << "," << c.y;
    }
  }
}

// Follows a purchase by someone with no account at all: guest sign-in, order, credit, payment
// result and new balance, in that order.
TEST_F(BankScreenTest, ANewPlayerGetsAGuestAccountThenThePaidPackArrivesInTheWallet) {
  startServer();
  ASSERT_TRUE(UserRecord::account().empty());
  ASSERT_TRUE(player()->getPlayerId().empty());
  openBank();
  ASSERT_TRUE(waitForPacks());
  // Without a player the label reads 0, not the 60 that the server gives a new guest.
  ASSERT_TRUE(framesUntil([this] { return money() == "0"; }));
  buy(1);
  EXPECT_TRUE(signInSpinner());
  // The order can't be there straight after buy, because the guest account has to come from the
  // server first. The tests with a signed-in player expect it without running a frame.
  ASSERT_TRUE(framesUntil([this] { return !m_orders.empty(); }));
  EXPECT_FALSE(signInSpinner());
  EXPECT_FALSE(player()->getPlayerId().empty());
  EXPECT_FALSE(UserRecord::account().empty());
  EXPECT_EQ(UserRecord::account(), player()->getAccount()) << "the next start signs in with it";
  ASSERT_EQ(m_orders.size(), 1u);
  // Pack index 1 is the server's id 12, with 550 for 4.99.
  EXPECT_EQ(m_orders[0].text, R"({"id":"12","name":"550)" + text(81) + R"(","price":"4.99"})");
  EXPECT_EQ(std::to_string(m_orders[0].playerId), player()->getPlayerId());

  // The billing credits the wallet, then reports success.
  credit(550);
  report({0});
  // The label goes from 0 straight to 610: the 60 of the new guest and the 550 paid for.
  ASSERT_TRUE(framesUntil([this] { return money() == std::to_string(kStartMoney + 550); }));
  EXPECT_FALSE(GameState::sharedGameState()->getPurchaseState());
  EXPECT_EQ(toast(), "");
}

TEST_F(BankScreenTest, CancelledAndFailedPaymentsLeaveTheBalanceAlone) {
  startServer();
  signIn();
  openBank();
  ASSERT_TRUE(waitForPacks());
  ASSERT_TRUE(framesUntil([this] { return money() == std::to_string(kStartMoney); }));
  buy(0);
  ASSERT_EQ(m_orders.size(), 1u);
  EXPECT_EQ(m_orders[0].text, R"({"id":"11","name":"100)" + text(81) + R"(","price":"0.99"})");
  // Money arriving by another way shows only once a paid result asks for it.
  credit(100);
  // The wallet on the server already holds 160, so a refresh set off by one of these results would
  // show within the 20 frames. The label has to stay at 60.
  for (int result : {1, 2, -1}) {
    report({result});
    m_runner.frames(20);
    EXPECT_FALSE(GameState::sharedGameState()->getPurchaseState()) << result;
    EXPECT_EQ(money(), std::to_string(kStartMoney)) << "result " << result;
  }
  EXPECT_EQ(toast(), "");
  // A paid result fetches the balance, and the earlier credit appears: 60 + 100 = 160.
  report({0});
  ASSERT_TRUE(framesUntil([this] { return money() == std::to_string(kStartMoney + 100); }));
}

// The hook refuses the payment after taking the order, and the bank has to answer with toast 96.
TEST_F(BankScreenTest, APaymentThatCannotStartSaysSo) {
  startServer();
  signIn();
  openBank();
  ASSERT_TRUE(waitForPacks());
  m_paymentStarts = false;
  buy(4);
  ASSERT_EQ(m_orders.size(), 1u);
  EXPECT_EQ(toast(), text(96));
}

TEST_F(BankScreenTest, ASignInThatFailsBuysNothing) {
  startServer();
  openBank();
  ASSERT_TRUE(waitForPacks());
  // The port setting stays as it was, so the guest sign-in that buy sets off finds no listener
  // there.
  m_server.reset();  // the server goes away before the purchase
  buy(0);
  EXPECT_TRUE(signInSpinner());
  ASSERT_TRUE(framesUntil([this] { return !signInSpinner(); }));
  EXPECT_EQ(toast(), text(3));
  // The sign-in comes before the order, so its failure must leave the payment hook uncalled.
  EXPECT_TRUE(m_orders.empty());
  EXPECT_TRUE(player()->getPlayerId().empty());
}

TEST_F(BankScreenTest, WithoutTheServerTheRetryViewShowsUntilThePacksArrive) {
  openBank();  // nothing listens on the server's port yet
  // The spinner is the sign of a running request; once it is gone, either the packs or the retry
  // view must be there.
  ASSERT_TRUE(framesUntil([this] { return bank()->getChildByTag(BankLayer::kSpinnerTag) == nullptr; }));
  EXPECT_TRUE(bank()->showsRetry());
  EXPECT_FALSE(bank()->showsPacks());
  EXPECT_FALSE(bank()->isTouchEnabled());
  for (int tag : {BankLayer::kRetryPictureTag, BankLayer::kRetryTextTag, BankLayer::kRetryCaptionTag}) {
    EXPECT_NE(bank()->getChildByTag(tag), nullptr) << tag;
  }
  EXPECT_EQ(labelText(bank()->getChildByTag(BankLayer::kRetryTextTag)), text(113));
  engine::Node* retryMenu = bank()->getChildByTag(BankLayer::kRetryMenuTag);
  auto* retry = dynamic_cast<engine::MenuItem*>(retryMenu->getChildByTag(BankLayer::kRetryButtonTag));
  ASSERT_NE(retry, nullptr);

  // Still down: the view stays, built once.
  retry->activate();
  EXPECT_NE(bank()->getChildByTag(BankLayer::kSpinnerTag), nullptr);
  ASSERT_TRUE(framesUntil([this] { return bank()->getChildByTag(BankLayer::kSpinnerTag) == nullptr; }));
  // Counts the children itself, because a lookup by tag gives one node and would hide a second
  // retry view built on top of the first.
  int retryMenus = 0;
  for (engine::Node* child : bank()->getChildren()) retryMenus += child->getTag() == BankLayer::kRetryMenuTag;
  EXPECT_EQ(retryMenus, 1);

  startServer();
  // Fetches the button again instead of trusting the earlier pointer, since the failed attempt in
  // between may have rebuilt the view.
  retry = dynamic_cast<engine::MenuItem*>(
      bank()->getChildByTag(BankLayer::kRetryMenuTag)->getChildByTag(BankLayer::kRetryButtonTag));
  retry->activate();
  ASSERT_TRUE(waitForPacks());
  EXPECT_FALSE(bank()->showsRetry());
  // The retry view's picture and text share their tags with pack 0's
  // currency sign and price.
  EXPECT_EQ(bank()->getChildByTag(BankLayer::kRetryCaptionTag), nullptr);
  EXPECT_EQ(labelText(bank()->getChildByTag(BankLayer::kRetryTextTag)), "0.99");
  EXPECT_TRUE(bank()->isTouchEnabled());
  EXPECT_EQ(labelText(bank()->getChildByTag(0 + BankLayer::kAmountTag)), "100");
}

/// A server of the two calls the bank makes, counting the balance requests.
class CountingServer {
 public:
  CountingServer()
      : m_server(
            [this](nettest::LoopbackConnection& connection) {
              // Only the balance address is told apart; whatever else is requested gets the list
              // of packs. That is enough for a bank whose player is already signed in.
              const std::string& target = connection.request().target;
              if (target == "/get_user_money") {
                ++m_balanceRequests;
                connection.send(nettest::httpResponse(200, R"({"status":0,"num":)" +
                                                               std::to_string(m_balance.load()) + "}"));
              } else {
                connection.send(nettest::httpResponse(
                    200, R"({"status":0,"info":[{"id":11,"gold":100,"price":0.99},{"id":12,"gold":550,"price":4.99},)"
                         R"({"id":13,"gold":1200,"price":9.99},{"id":14,"gold":2500,"price":19.99},)"
                         R"({"id":15,"gold":6500,"price":49.99}]})"));
              }
            },
            true) {}
  int port() const { return m_server.port(); }
  // The counter and the balance are atomic so that the handler may run on another thread than the
  // test.
  std::atomic<int> m_balanceRequests{0};
  std::atomic<int> m_balance{10};

 private:
  // Declared last on purpose: the counter and the balance exist before the handler can run, and
  // the server is destroyed before them.
  nettest::LoopbackServer m_server;
};

TEST_F(BankScreenTest, TwoPaymentResultsInOneFrameRefreshTheBalanceOnce) {
  CountingServer server;
  ASSERT_TRUE(kob::ServerSettings::setPort(server.port()));
  // An id and a token set by hand make the player count as signed in, so buy goes to the payment
  // without a sign-in that this server could not answer.
  player()->setPlayerId("42");
  player()->setToken("token");
  openBank();
  ASSERT_TRUE(waitForPacks());
  ASSERT_TRUE(framesUntil([&] { return money() == "10"; }));
  ASSERT_EQ(server.m_balanceRequests, 1) << "the store's own, at opening";
  buy(2);
  ASSERT_EQ(m_orders.size(), 1u);
  EXPECT_EQ(m_orders[0].playerId, 42);

  // The 10 from before plus the 1200 of pack index 2.
  server.m_balance = 1210;
  report({0, 0});
  ASSERT_TRUE(framesUntil([&] { return money() == "1210"; }));
  // Further frames give a second refresh time to reach the server before the requests are counted.
  m_runner.frames(30);
  // One request from opening the store and one for both results together; a refresh for each
  // result would make it 3.
  EXPECT_EQ(server.m_balanceRequests, 2);
  EXPECT_FALSE(GameState::sharedGameState()->getPurchaseState());
}

}  // namespace
