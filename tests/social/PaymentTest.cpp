// The simulated payment: a completed payment credits the wallet on the
// reference server's database through its admin tool and only then reports
// 0; a cancelled, failed or unusable one reports something else and
// credits nothing.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "SimulatedHost.h"
#include "SocialHostFixture.h"
#include "persist/PlayerState.h"
#include "social/CPlatfromsJNI.h"

#ifndef KOB_ADMIN_SCRIPT
#error "KOB_ADMIN_SCRIPT must name server/admin.py"
#endif

namespace socialtest {
namespace {

// The credit is written to the server's database behind the client's back. A test therefore reads
// the wallet by asking the server again, before and after paying, and compares the difference.
class PaymentTest : public SocialHostTest {
 protected:
  void SetUp() override {
    SocialHostTest::SetUp();
    startServer();
    // The order matters: the player signs in to the server just started, and the database path
    // below is asked of that same server.
    signIn();
    ASSERT_TRUE(SimulatedHost::setProperty("kob.payment.admin", KOB_ADMIN_SCRIPT));
    ASSERT_TRUE(SimulatedHost::setProperty("kob.payment.database", m_server->databasePath()));
    // The game state outlives a test, so the flag is cleared on both sides of it. A flag left
    // raised would look like a completed payment.
    GameState::sharedGameState()->setPurchaseState(false);
  }
  void TearDown() override {
    // These properties belong to the Java host and would still point at this test's database in
    // the next one.
    SimulatedHost::clearProperty("kob.payment.admin");
    SimulatedHost::clearProperty("kob.payment.database");
    GameState::sharedGameState()->setPurchaseState(false);
    SocialHostTest::TearDown();
  }

  // `std::stoi` throws on an empty id, so this needs a signed-in player.
  int playerId() { return std::stoi(player()->getPlayerId()); }

  /// The wallet as the server has it now.
  int wallet() {
    // The money held by the client is refreshed by this request and then read. If the request
    // fails, the expectation reports it and the old amount is returned.
    GameState* game = GameState::sharedGameState();
    const std::string id = player()->getPlayerId();
    EXPECT_EQ(waitFor([&](engine::Ref* t, GameState::ServerCallback cb) { return game->doGetUserMoney(id, t, cb); }),
              0);
    return player()->getMoney();
  }

  /// Pays and waits for the payment's answer; the result it reported.
  int pay(const std::string& order, int id) {
    // A line from an earlier payment would otherwise be taken for this one's answer.
    clearLog();
    EXPECT_TRUE(CPlatfromsJNI::purchase(order, id));
    // -100 stands for no answer yet. If none ever comes it is returned as it is and matches no
    // expected result.
    int result = -100;
    framesUntil([&] {
      for (int code : {0, 1, 2}) {
        // The space after the number keeps code 1 from matching a longer number such as 10.
        if (logContains("handlePurchaseResponse: " + std::to_string(code) + " ")) result = code;
      }
      return result != -100;
    });
    return result;
  }
};

// The values are pasted in without escaping, so a quote or backslash in one of them would break
// the JSON.
std::string order(const std::string& id, const std::string& name, const std::string& price) {
  return R"({"id":")" + id + R"(","name":")" + name + R"(","price":")" + price + R"("})";
}

TEST_F(PaymentTest, ACompletedPaymentCreditsThePackAndRaisesThePurchaseFlag) {
  const int before = wallet();
  EXPECT_EQ(pay(order("3", "500 Gold", "4.99"), playerId()), 0);
  EXPECT_TRUE(GameState::sharedGameState()->getPurchaseState());
  EXPECT_EQ(wallet(), before + 500);
  GameState::sharedGameState()->setPurchaseState(false);
  // The amount is taken from the number and not from the word after it. Together the two packs
  // make 500 + 1200 = 1700.
  EXPECT_EQ(pay(order("11", "1200 \xE9\x87\x91\xE5\xB8\x81", "9.99"), playerId()), 0);  // a Chinese pack name
  EXPECT_EQ(wallet(), before + 1700);
}

TEST_F(PaymentTest, AnythingButACompletedPaymentCreditsNothingAndLeavesTheFlag) {
  const std::string good = order("1", "100 Gold", "0.99");
  // The file would appear if the pack name were ever run by a shell. It lies in the test's own
  // folder, so no earlier run can have left it there.
  const std::string marker = prefsFolder() + "/touched";
  const struct {
    const char* behaviour;
    std::string order;
    int playerId;  // 0: the signed-in player
    int result;
  } cases[] = {
      {"purchase=cancel", good, 0, 1},
      {"purchase=fail", good, 0, 2},
      {"reset", "not json", 0, 2},
      {"reset", order("1", "Gold", "0.99"), 0, 2},                      // no amount in the name
      {"reset", order("1", "0 Gold", "0.99"), 0, 2},
      {"reset", order("1", "99999999 Gold", "0.99"), 0, 2},             // no pack holds that much
      {"reset", order("x", "100 Gold", "0.99"), 0, 2},
      {"reset", order("1", "100 Gold", "free"), 0, 2},
      {"reset", R"({"id":"1","name":"100 Gold","price":"0.99","player":"1"})", 0, 2},
      {"reset", R"({"id":"1","name":"100 Gold","name":"900 Gold","price":"0.99"})", 0, 2},
      {"reset", good, -1, 2},
      {"reset", good, 987654, 2},                                       // no such player on the server
      {"reset", order("1", "100; touch " + marker, "0.99"), -2, 0},     // no shell: only the amount counts
  };
  int credited = 0;
  const int before = wallet();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.behaviour) + " " + c.order + " " + std::to_string(c.playerId));
    ASSERT_TRUE(SimulatedHost::setBehaviour(c.behaviour));
    // Both 0 and -2 stand for the signed-in player, while -1 and 987654 are passed on as they are.
    const int id = c.playerId == 0 || c.playerId == -2 ? playerId() : c.playerId;
    EXPECT_EQ(pay(c.order, id), c.result);
    EXPECT_EQ(GameState::sharedGameState()->getPurchaseState(), c.result == 0);
    // The rows that succeed sell a pack of 100. That is the last row alone, so the wallet must end
    // exactly 100 higher.
    if (c.result == 0) credited += 100;
    GameState::sharedGameState()->setPurchaseState(false);
  }
  // The wallet is read once after all rows. A wrong credit shows in the sum but does not tell
  // which row caused it.
  EXPECT_EQ(wallet(), before + credited);
  EXPECT_FALSE(std::filesystem::exists(marker));
}

TEST_F(PaymentTest, WithoutTheAdminToolThePaymentFails) {
  ASSERT_TRUE(SimulatedHost::clearProperty("kob.payment.admin"));
  const int before = wallet();
  // The payment itself would go through here, but with no tool to write the credit it must not
  // report 0.
  EXPECT_EQ(pay(order("1", "100 Gold", "0.99"), playerId()), 2);
  EXPECT_FALSE(GameState::sharedGameState()->getPurchaseState());
  EXPECT_EQ(wallet(), before);
}

}  // namespace
}  // namespace socialtest
