// What server-call workers write and screens poll on the main thread. Each
// case reads its value on the main thread right after the worker has written
// it, with nothing between the two but the value's own getter: under the
// thread sanitizer a getter that does not copy under the shared-state lock is
// a reported race. The completion waits until the main thread has read.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>

#include "CallRecorder.h"
#include "LoopbackServer.h"
#include "TransportFixture.h"
#include "data/GameInfo.h"
#include "net/BattleState.h"
#include "net/KobCurl.h"
#include "net/ServerSettings.h"
#include "persist/PlayerState.h"
#include "rules/GameState.h"

namespace nettest {
namespace {

using Clock = std::chrono::steady_clock;

/// A polling screen: its completion tells the main thread that the values
/// are written, then holds the worker until the main thread has read them.
/// Both signals are relaxed atomics on purpose: they order nothing, so the
/// only ordering between the worker's writes and the main thread's reads is
/// the one the getters bring.
class PollingScreen : public engine::Ref {
 public:
  void onCallback(ErrorState* state) {
    m_code.store(state->getErrorCode(), std::memory_order_relaxed);
    m_written.store(true, std::memory_order_relaxed);
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(10);
    while (!m_read.load(std::memory_order_relaxed) && Clock::now() < deadline) std::this_thread::yield();
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      m_done = true;
    }
    m_signal.notify_all();
  }
  static GameState::ServerCallback callback() { return engine::memberCallback<&PollingScreen::onCallback>(); }

  bool written() const { return m_written.load(std::memory_order_relaxed); }
  void markRead() { m_read.store(true, std::memory_order_relaxed); }
  /// Waits for the end of the completion; its code, or 29 when none came.
  int waitForCompletion() {
    std::unique_lock<std::mutex> lock(m_mutex);
    if (!m_signal.wait_for(lock, std::chrono::seconds(20), [this] { return m_done; })) {
      return ErrorState::kNoResult;
    }
    return m_code.load(std::memory_order_relaxed);
  }

 private:
  ~PollingScreen() override = default;

  std::atomic<int> m_code{ErrorState::kNoResult};
  std::atomic<bool> m_written{false};
  std::atomic<bool> m_read{false};
  std::mutex m_mutex;
  std::condition_variable m_signal;
  bool m_done = false;
};

GameState& game() { return *GameState::sharedGameState(); }
PlayerState& player() { return *game().getPlayerState(); }

/// One shared value: the call that writes it, the server's reply, and the
/// value as a screen reads it, through one getter (a second, locked getter in
/// the same read would order the first and hide its race).
struct SharedValue {
  const char* name;    ///< the case's name
  const char* method;  ///< the server method whose reply is `reply`
  const char* reply;
  std::function<bool(engine::Ref* target, GameState::ServerCallback callback)> start;
  std::function<std::string()> read;
  const char* expected;  ///< what `read` gives once the call is done
  int code = ErrorState::kSuccess;
};

void PrintTo(const SharedValue& value, std::ostream* out) { *out << value.name; }

std::string joined(const std::map<int, std::string>& entries) {
  std::ostringstream text;
  for (const auto& [id, value] : entries) text << id << '=' << value << ';';
  return text.str();
}

std::string yesNo(bool value) { return value ? "yes" : "no"; }

bool checkPropsInfo(engine::Ref* t, GameState::ServerCallback c) { return game().doCheckPropsInfo(t, c); }
bool getUserInfo(engine::Ref* t, GameState::ServerCallback c) { return game().doGetUserInfo("17", t, c); }
bool gameInit(engine::Ref* t, GameState::ServerCallback c) { return game().doGameInit(t, c); }
bool login(engine::Ref* t, GameState::ServerCallback c) { return game().doLogin("g1", "p1", t, c); }
bool battleMatch(engine::Ref* t, GameState::ServerCallback c) { return game().doBattleMatch("17", t, c); }

const char* const kPropsInfo = R"({"status":0,"info":[{"id":3,"gold":"120"},{"id":9,"gold":"40"}]})";
const char* const kUserInfo =
    R"({"status":0,"name":"Ann","photo":4,"money":90,"invite_code":"X1","has_remind":1})";
const char* const kRank =
    R"({"status":0,"rank":"7","ranks":[{"photo":4,"name":"Ann","score":"900"},)"
    R"({"photo":2,"name":"Bo","score":"800"}]})";
const char* const kUserSns =
    R"({"status":0,"domain":[{"domain_type":"weibo","domain_name":"Ann W","domain_user_id":"w1",)"
    R"("head_url":"h"}]})";
const char* const kGameInit = R"({"status":0,"account":"g1","password":"p1"})";
const char* const kLogin = R"({"status":0,"player_id":"21","token":"t21"})";
const char* const kBattleMatch = R"({"status":0,"room_id":"r9","z":0})";

const SharedValue kSharedValues[] = {
    {"PropsGoldPrices", "check_props_info", kPropsInfo, checkPropsInfo,
     [] { return joined(game().getPropsGoldPrice()); }, "3=120;9=40;"},
    {"OnePropsGoldPrice", "check_props_info", kPropsInfo, checkPropsInfo,
     [] { return game().getPropsGoldPrice(9); }, "40"},
    {"BankItemPrice", "check_item_info_5", R"({"status":0,"info":[{"id":2,"gold":500,"price":4.5}]})",
     [](engine::Ref* t, auto c) { return game().doCheckItemInfo("0", t, c); },
     [] {
       const std::pair<int, float> price = game().getItemPrice(2);
       return std::to_string(price.first) + "/" + std::to_string(price.second);
     },
     "500/4.500000"},
    {"PurchaseFlag", "purchase_props", R"({"status":0})",
     [](engine::Ref* t, auto c) { return game().doPurchaseProps("17", "3", t, c); },
     [] { return yesNo(game().getPurchaseState()); }, "yes"},
    {"Money", "get_user_money", R"({"status":0,"num":321})",
     [](engine::Ref* t, auto c) { return game().doGetUserMoney("17", t, c); },
     [] { return std::to_string(player().getMoney()); }, "321"},
    {"RankList", "get_rank", kRank,
     [](engine::Ref* t, auto c) { return game().doGetRank("17", "1", "1", "25", t, c); },
     [] {
       const Rank rank = game().getRankState();
       std::string text = rank.playerRank;
       for (const RankUserInfo& row : rank.rows)
         text += ";" + std::to_string(row.photo) + row.name + row.score;
       return text;
     },
     "7;4Ann900;2Bo800", ErrorState::kLastRankPage},
    {"NickName", "get_user_info", kUserInfo, getUserInfo, [] { return player().getNickName(); }, "Ann"},
    {"HeadImage", "get_user_info", kUserInfo, getUserInfo, [] { return player().getHeadImageFilePath(); },
     "t04.png"},
    {"InviteCode", "get_user_info", kUserInfo, getUserInfo, [] { return player().getInviteCode(); }, "X1"},
    {"RewardNotice", "get_user_info", kUserInfo, getUserInfo, [] { return yesNo(player().getIsReward()); },
     "yes"},
    {"Account", "game_init", kGameInit, gameInit, [] { return player().getAccount(); }, "g1"},
    {"Password", "game_init", kGameInit, gameInit, [] { return player().getPassword(); }, "p1"},
    {"PlayerId", "login", kLogin, login, [] { return player().getPlayerId(); }, "21"},
    {"Token", "login", kLogin, login, [] { return player().getToken(); }, "t21"},
    {"PlatformBindings", "get_user_sns", kUserSns,
     [](engine::Ref* t, auto c) { return game().doGetUserSns("17", t, c); },
     [] {
       std::string text;
       for (const auto& [platform, sns] : player().getSnsState())
         text += std::to_string(platform) + ":" + sns.name + "," + sns.uid + "," + sns.headUrl;
       return text;
     },
     "1:Ann W,w1,h"},
    {"BattleStatus", "battle_match", kBattleMatch, battleMatch,
     [] { return std::to_string(BattleState::getMatchStatus()); }, "0"},
    {"BattleRoom", "battle_match", kBattleMatch, battleMatch, [] { return BattleState::getRoomId(); }, "r9"},
};

class SharedValuesTest : public ::testing::TestWithParam<SharedValue> {
 protected:
  void SetUp() override {
    setenv("no_proxy", "127.0.0.1", 1);
    ASSERT_TRUE(kob::KobCurl::globalInit());
    GameInfo::shareGameInfo();  // the game's data, loaded on this thread as at start-up
    player() = PlayerState();
    // Signed out: the calls name the player themselves, and login signs in.
    player().setToken("tok-17");
    game().resetRank();
    game().setPlayerRank("");
    game().setPurchaseState(false);
    BattleState::reset();
    const std::string method = GetParam().method, reply = GetParam().reply;
    m_server = std::make_unique<LoopbackServer>([method, reply](LoopbackConnection& connection) {
      connection.send(connection.request().target == "/" + method ? httpResponse(200, reply)
                                                                   : httpResponse(404, ""));
    });
    kob::ServerSettings::setHost("127.0.0.1");
    ASSERT_TRUE(kob::ServerSettings::setPort(m_server->port()));
  }
  void TearDown() override {
    m_server.reset();
    kob::ServerSettings::restoreDefaults();
    engine::drainMainThreadReleases();
  }

  LogCapture m_log;
  std::unique_ptr<LoopbackServer> m_server;
};

TEST_P(SharedValuesTest, TheMainThreadReadsWhatAWorkerWritesThroughItsGetters) {
  const SharedValue& value = GetParam();
  PollingScreen* screen = new PollingScreen();
  ASSERT_TRUE(value.start(screen, PollingScreen::callback()));
  // Polled as a screen polls, until the worker has written, then once more
  // while the worker is still in its completion.
  const Clock::time_point deadline = Clock::now() + std::chrono::seconds(20);
  std::string seen;
  while (!screen->written() && Clock::now() < deadline) seen = value.read();
  seen = value.read();
  screen->markRead();
  EXPECT_EQ(seen, value.expected);
  EXPECT_EQ(screen->waitForCompletion(), value.code);
  EXPECT_EQ(value.read(), value.expected);
  screen->release();
  for (const std::string& line : LogCapture::captured())
    EXPECT_EQ(line.find("Assert error"), std::string::npos) << line;
}

std::string caseName(const ::testing::TestParamInfo<SharedValue>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(WrittenByWorkers, SharedValuesTest, ::testing::ValuesIn(kSharedValues), caseName);

}  // namespace
}  // namespace nettest
