// The client against the reference game server: the sign-in of the title
// screen, a rank page and a purchase, end to end.
#include <gtest/gtest.h>

#include "CallFixture.h"
#include "ReferenceServer.h"
#include "net/ServerSettings.h"
#include "persist/PlayerState.h"
#include "persist/UserRecord.h"
#include "persist/sgpgz.h"

namespace nettest {
namespace {

// Adds a server process and a blank player to the call fixture. A test signs in first, because
// call() passes on the player id that the sign-in stored.
class ReferenceServerTest : public ServerCallTest {
 protected:
  void SetUp() override {
    ServerCallTest::SetUp();
    m_reference =
        std::make_unique<ReferenceServer>(kGameKey, std::vector<std::string>{"--start-money", "60"});
    // ASSERT leaves SetUp() here when the server did not come up, so the client is never pointed
    // at port 0. The port is known only once the server runs, which is why it is set after this
    // check.
    ASSERT_TRUE(m_reference->running()) << m_reference->errorOutput();
    ASSERT_TRUE(kob::ServerSettings::setPort(m_reference->port()));
    player() = PlayerState();
  }
  void TearDown() override {
    // The server ends before the base fixture is torn down, the reverse of the order in SetUp().
    m_reference.reset();
    ServerCallTest::TearDown();
  }

  // A reference to the game's own player, so each use sees what the last call stored.
  PlayerState& player() { return *game().getPlayerState(); }

  /// game_init and login, as the title screen does it for a new player.
  void signInAsNewGuest() {
    // A failed ASSERT in this helper leaves only the helper; the test that called it goes on.
    ASSERT_EQ(runCall([](GameState& game, engine::Ref* target, GameState::ServerCallback callback) {
                return game.doGameInit(target, callback);
              }),
              0);
    // game_init has put the new guest's account and password into the player state, and the login
    // sends back exactly these.
    const std::string account = player().getAccount();
    const std::string password = player().getPassword();
    ASSERT_FALSE(account.empty());
    ASSERT_FALSE(password.empty());
    ASSERT_EQ(runCall([&](GameState& game, engine::Ref* target, GameState::ServerCallback callback) {
                return game.doLogin(account, password, target, callback);
              }),
              0);
    ASSERT_TRUE(player().isLogin());
    ASSERT_FALSE(player().getToken().empty());
  }

  int call(const std::function<bool(GameState&, const std::string& playerId, engine::Ref*,
                                    GameState::ServerCallback)>& start) {
    // A copy, so the reference handed to `start` stays valid whatever the call does to the player
    // state.
    const std::string playerId = player().getPlayerId();
    return runCall([&](GameState& game, engine::Ref* target, GameState::ServerCallback callback) {
      return start(game, playerId, target, callback);
    });
  }

  // A pointer, because the server is started in SetUp() and must end at a chosen point in
  // TearDown().
  std::unique_ptr<ReferenceServer> m_reference;
};

TEST_F(ReferenceServerTest, SignInFetchesTheProfileAndTakesOverTheBestScore) {
  signInAsNewGuest();
  EXPECT_EQ(call([](GameState& game, const std::string& id, engine::Ref* target,
                    GameState::ServerCallback cb) { return game.doGetUserInfo(id, target, cb); }),
            0);

  // The 60 is the start money SetUp() gives the server.
  EXPECT_EQ(player().getMoney(), 60);
  EXPECT_EQ(player().getNickName(), player().getPlayerId()) << "a guest's name is its player id";
  EXPECT_EQ(player().getHeadImage(), 1);
  EXPECT_FALSE(player().getInviteCode().empty());
  std::string owner;
  ASSERT_TRUE(sgpgz::GetStringByKey(UserRecord::kKey, UserRecord::kBestScorePlayer, owner));
  EXPECT_EQ(owner, player().getPlayerId());
  std::string best;
  // A new guest has uploaded no score, so the best score taken over is 0.
  ASSERT_TRUE(sgpgz::GetStringByKey("Level2", 0, best));
  EXPECT_EQ(best, "0");
  expectNotLogged({player().getToken(), player().getPassword()});
}

TEST_F(ReferenceServerTest, RankPageListsThePlayersByScore) {
  std::vector<std::string> players;
  // Each pass signs in another guest, so players[0], [1] and [2] hold 100, 300 and 200. The last
  // one stays signed in and asks for the page.
  for (const char* score : {"100", "300", "200"}) {
    signInAsNewGuest();
    players.push_back(player().getPlayerId());
    EXPECT_EQ(call([score](GameState& game, const std::string& id, engine::Ref* target,
                           GameState::ServerCallback cb) {
                // The same text fills all four score arguments, so the order of the ranks does not
                // depend on which of them is compared.
                return game.doUploadScore(id, score, score, score, score, target, cb);
              }),
              0);
  }
  game().resetRank();

  // Three rows of a page of 25: the last page.
  EXPECT_EQ(call([](GameState& game, const std::string& id, engine::Ref* target,
                    GameState::ServerCallback cb) { return game.doGetRank(id, "4", "1", "25", target, cb); }),
            15);

  const Rank rank = game().getRankState();
  // The signed-in player has 200, which is second after 300.
  EXPECT_EQ(rank.playerRank, "2");
  // ASSERT rather than EXPECT, since the loop below indexes three rows.
  ASSERT_EQ(rank.rows.size(), 3u);
  const std::pair<std::string, std::string> expected[] = {
      {players[1], "300"}, {players[2], "200"}, {players[0], "100"}};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(rank.rows[i].name, expected[i].first) << "a player without a nickname shows the player id";
    EXPECT_EQ(rank.rows[i].score, expected[i].second);
    EXPECT_EQ(rank.rows[i].photo, 1);
  }
}

TEST_F(ReferenceServerTest, PurchaseSpendsTheMoneyAndOwnsTheItem) {
  signInAsNewGuest();
  auto purchase = [this](const char* propsId) {
    return call(
        [propsId](GameState& game, const std::string& id, engine::Ref* target, GameState::ServerCallback cb) {
          return game.doPurchaseProps(id, propsId, target, cb);
        });
  };
  // Asks the server for the balance, so the amounts checked below are the server's and not a sum
  // worked out in the game.
  auto refreshMoney = [this] {
    return call([](GameState& game, const std::string& id, engine::Ref* target,
                   GameState::ServerCallback cb) { return game.doGetUserMoney(id, target, cb); });
  };
  EXPECT_EQ(runCall([](GameState& game, engine::Ref* target, GameState::ServerCallback cb) {
              return game.doCheckPropsInfo(target, cb);
            }),
            0);
  // The count is asserted first because at() throws for a missing key.
  ASSERT_EQ(game().getPropsGoldPrice().count(17), 1u);
  EXPECT_EQ(game().getPropsGoldPrice().at(17), "50");

  EXPECT_EQ(purchase("17"), 0);
  EXPECT_TRUE(game().getPurchaseState());
  EXPECT_EQ(refreshMoney(), 0);
  // 60 at the start less the price of 50.
  EXPECT_EQ(player().getMoney(), 10);

  // The other character costs 50 too: not enough money is left.
  EXPECT_EQ(purchase("18"), 16);
  // The first purchase left this true, so the refused one must have set it back.
  EXPECT_FALSE(game().getPurchaseState());
  // A kept item bought again costs nothing.
  EXPECT_EQ(purchase("17"), 0);
  EXPECT_EQ(refreshMoney(), 0);
  // Still 10: neither the refused purchase nor the repeated one took money.
  EXPECT_EQ(player().getMoney(), 10);

  // The player info lists the item as owned, which the game takes over.
  EXPECT_EQ(call([](GameState& game, const std::string& id, engine::Ref* target,
                    GameState::ServerCallback cb) { return game.doGetUserInfo(id, target, cb); }),
            0);
  // Starts at 0, so the 1 expected below can only come from the stored record.
  int owned = 0;
  ASSERT_TRUE(sgpgz::GetIntByKey(UserRecord::kKey, UserRecord::kLadyOwned, owned));
  EXPECT_EQ(owned, 1);
  EXPECT_TRUE(game().getIfPurchaseLady());
}

}  // namespace
}  // namespace nettest
