// Many calls at once from many threads against the reference server: each
// completes once with its code, and every change lands.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <thread>

#include "CallRecorder.h"
#include "ReferenceServer.h"
#include "TransportFixture.h"
#include "data/GameInfo.h"
#include "net/KobCurl.h"
#include "net/ServerSettings.h"
#include "persist/PlayerState.h"

namespace nettest {
namespace {

// Eleven characters, the length setGameKey accepts. The reference server and the client must be
// given the same key.
constexpr const char* kGameKey = "LoadTestKey";
constexpr int kThreads = 50;
constexpr int kCallsPerThread = 4;
constexpr int kCalls = kThreads * kCallsPerThread;
// 200 calls over 8 kinds give 25 calls of each kind.
constexpr int kKinds = 8;
// Runs parallel to kPlatforms: the domain at one index is stored under the platform number at the
// same index, so "me2day" at index 3 is looked up as 4. Keep both arrays in the same order and
// length.
const char* const kDomains[] = {"fb", "weibo", "renren", "me2day", "kaixin", "mixi"};
constexpr int kPlatforms[] = {0, 1, 2, 4, 5, 6};

/// Call `index` of the load: its kind and the code it must give.
struct PlannedCall {
  // Returns false when the call is refused at the start.
  std::function<bool(GameState&, engine::Ref*, GameState::ServerCallback)> start;
  int code;
};

// Derives everything from the index, so the checks after the load can work out what was sent.
// Index 15 gives kind 7, a binding of uid "u15" to domain 15 / 8 = 1, "weibo".
PlannedCall plannedCall(int index, const std::string& playerId) {
  const std::string uid = "u" + std::to_string(index);
  // Dividing by kKinds first lets the bindings reach all six domains. Their indices are 7, 15, 23,
  // 31 and so on, and a plain index % 6 would yield only 1, 3 and 5.
  const char* domain = kDomains[(index / kKinds) % 6];
  const std::string photo = std::to_string(index % 6 + 1);
  switch (index % kKinds) {
    case 0:  // one row, so the page is the last
      return {
          [=](GameState& g, engine::Ref* t, auto c) { return g.doGetRank(playerId, "4", "1", "25", t, c); },
          15};
    case 1:
      return {[=](GameState& g, engine::Ref* t, auto c) { return g.doGetUserMoney(playerId, t, c); }, 0};
    case 2:
      return {[=](GameState& g, engine::Ref* t, auto c) { return g.doCheckItemInfo("0", t, c); }, 0};
    case 3:
      return {[=](GameState& g, engine::Ref* t, auto c) { return g.doCheckPropsInfo(t, c); }, 0};
    case 4:
      return {[=](GameState& g, engine::Ref* t, auto c) { return g.doGetUserSns(playerId, t, c); }, 0};
    case 5:
      return {[=](GameState& g, engine::Ref* t, auto c) { return g.doChangePhoto(playerId, photo, t, c); },
              0};
    case 6:
      // Every upload sends the same scores, so the rank row reads "40" whichever upload lands
      // last.
      return {[=](GameState& g, engine::Ref* t, auto c) {
                return g.doUploadScore(playerId, "40", "40", "40", "40", t, c);
              },
              0};
    default:
      return {[=](GameState& g, engine::Ref* t, auto c) {
                return g.doBindSns(playerId, uid, "http://img/" + uid + ".png", "name " + uid, domain, t, c);
              },
              0};
  }
}

/// Runs one call from this thread to its end; its code.
int runOne(const PlannedCall& call) {
  // The two negative results stand for a refused start and for a wait that ran out. They lie apart
  // from the codes planned here, 0 and 15, so a failed comparison tells which step went wrong.
  RecorderHandle recorder;
  if (!call.start(*GameState::sharedGameState(), recorder.recorder, CallRecorder::callback())) return -1000;
  if (!recorder->waitForCompletion() || !recorder->waitUntilReleased()) return -1001;
  return recorder->code();
}

TEST(ServerLoadTest, TwoHundredCallsFromFiftyThreadsEachCompleteOnceAndAllLand) {
  LogCapture log;
  setenv("no_proxy", "127.0.0.1", 1);
  ASSERT_TRUE(kob::KobCurl::globalInit());
  GameState& game = *GameState::sharedGameState();
  GameInfo::shareGameInfo();  // the game's data, loaded on this thread as at start-up
  ReferenceServer server(kGameKey, {"--start-money", "700"});
  ASSERT_TRUE(server.running()) << server.errorOutput();
  kob::ServerSettings::setHost("127.0.0.1");
  ASSERT_TRUE(kob::ServerSettings::setPort(server.port()));
  ASSERT_TRUE(kob::ServerSettings::setGameKey(kGameKey));
  PlayerState& player = *game.getPlayerState();
  // The game state is shared by the whole process. Player and rank rows are cleared so that the
  // totals below count this test's calls alone.
  player = PlayerState();
  game.resetRank();

  // These calls must run one after another: the first supplies the account and password, the login
  // turns them into the player id, and the planned calls need that id.
  ASSERT_EQ(runOne({[](GameState& g, engine::Ref* t, auto c) { return g.doGameInit(t, c); }, 0}), 0);
  const std::string account = player.getAccount(), password = player.getPassword();
  ASSERT_EQ(
      runOne({[&](GameState& g, engine::Ref* t, auto c) { return g.doLogin(account, password, t, c); }, 0}),
      0);
  const std::string playerId = player.getPlayerId();
  // Index 6 is a score upload. It gives the player a rank row before the load starts, since a rank
  // call could otherwise overtake the first upload and find no row.
  ASSERT_EQ(runOne(plannedCall(6, playerId)), 0);

  // Sized in full before the threads start, so no caller can move the elements. Thread t uses only
  // indices t * 4 to t * 4 + 3, the last thread 196 to 199, so callers never share a recorder.
  std::vector<RecorderHandle> recorders(kCalls);
  std::vector<PlannedCall> calls;
  for (int i = 0; i < kCalls; ++i) calls.push_back(plannedCall(i, playerId));
  // Each caller waits for a call's completion before its next, as a screen
  // does: fifty calls are under way at any time.
  std::atomic<int> refused{0};
  std::vector<std::thread> callers;
  for (int t = 0; t < kThreads; ++t) {
    callers.emplace_back([&, t] {
      for (int k = 0; k < kCallsPerThread; ++k) {
        const int i = t * kCallsPerThread + k;
        // Refusals are counted here and asserted on the main thread after the join, because a
        // fatal assertion inside the lambda would leave only the lambda.
        if (!calls[i].start(game, recorders[i].recorder, CallRecorder::callback())) ++refused;
        recorders[i]->waitForCompletion(std::chrono::seconds(60));
      }
    });
  }
  for (std::thread& caller : callers) caller.join();
  ASSERT_EQ(refused, 0);

  for (int i = 0; i < kCalls; ++i) {
    // The callers ignored the result of their own wait, so a call that never completed is caught
    // here.
    ASSERT_TRUE(recorders[i]->waitForCompletion(std::chrono::seconds(1))) << "call " << i;
    EXPECT_TRUE(recorders[i]->waitUntilReleased()) << "call " << i;
    EXPECT_EQ(recorders[i]->calls(), 1) << "call " << i;
    EXPECT_EQ(recorders[i]->code(), calls[i].code) << "call " << i;
    EXPECT_FALSE(recorders[i]->ranOnMainThread()) << "call " << i;
  }

  const Rank rank = game.getRankState();
  // 200 / 8 = 25 rank calls each append one row for the same player, so a lost append would show
  // as a smaller size.
  EXPECT_EQ(rank.rows.size(), static_cast<std::size_t>(kCalls / kKinds)) << "every page appended its row";
  for (const RankUserInfo& row : rank.rows) {
    EXPECT_EQ(row.name, playerId);
    EXPECT_EQ(row.score, "40");
  }
  EXPECT_EQ(rank.playerRank, "1");
  EXPECT_EQ(player.getMoney(), 700);
  for (const int id : {1, 2, 3, 4, 5, 11, 12, 13, 14, 15}) EXPECT_GT(game.getItemPrice(id).first, 0) << id;
  for (int id = 1; id <= 18; ++id) EXPECT_EQ(game.getPropsGoldPrice().count(id), 1u) << id;
  // Several calls bind the same platform and their order is open, so any uid sent for that domain
  // is accepted. For "fb" these are u7, u55, u103, u151 and u199.
  for (int d = 0; d < 6; ++d) {
    std::set<std::string> sent;
    for (int i = kKinds - 1; i < kCalls; i += kKinds) {
      if ((i / kKinds) % 6 == d) sent.insert("u" + std::to_string(i));
    }
    ASSERT_EQ(player.getSnsState().count(kPlatforms[d]), 1u) << kDomains[d];
    EXPECT_EQ(sent.count(player.getSnsState().at(kPlatforms[d]).uid), 1u) << kDomains[d];
  }

  for (const std::string& line : LogCapture::captured()) {
    EXPECT_EQ(line.find("Assert error"), std::string::npos) << line;
    EXPECT_EQ(line.find(player.getToken()), std::string::npos) << line;
    EXPECT_EQ(line.find(password), std::string::npos) << line;
  }
  kob::ServerSettings::restoreDefaults();
}

}  // namespace
}  // namespace nettest
