// Signing in through a social platform from the sign-in screen: the
// platform's answers come through the platform bridge as the Java side sends
// them, the platform's work is started by a stand-in that records what the
// screen asked for, and the server is scripted or the reference server.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SignInScreenFixture.h"
#include "engine/Menu.h"
#include "engine/Scene.h"
#include "engine/base/FileUtils.h"
#include "menus/LoginLayer.h"
#include "persist/PlayerState.h"
#include "persist/UserRecord.h"
#include "rules/GameState.h"
#include "social/CPlatformsCallback.h"
#include "toolkit/NodeTags.h"

namespace {

// Differs from the ids of the six platforms used here (0, 1, 2, 4, 5 and 6), so a profile that was
// never given a platform can be recognised.
constexpr int kNoPlatform = -1;
// Unlike a plain login, this answer brings the account and password that the game is to store.
const char* const kDomainSignedIn =
    R"({"status":0,"player_id":"23","token":"tok23","account":"plat23@example.org","password":"platpw23"})";

/// What the screen asked the platform for, and what the stand-in answers.
struct PlatformCalls {
  std::vector<int> logins;
  std::vector<std::string> avatarAddresses;
  std::vector<std::string> avatarPaths;
  bool loginStarts = true;
  bool savingStarts = true;
};
PlatformCalls g_calls;

class PlatformSignInTest : public menustest::SignInScreenTest {
 protected:
  void SetUp() override {
    SignInScreenTest::SetUp();
    g_calls = PlatformCalls();
    // As the Java bridge does, each start makes the screen the listener.
    LoginLayer::setPlatformStarts(
        {[](int platform, IIPlatformsCallback* listener) {
           g_calls.logins.push_back(platform);
           bridge()->setListener(listener);
           return g_calls.loginStarts;
         },
         [](const std::string& address, const std::string& path, IIPlatformsCallback* listener) {
           g_calls.avatarAddresses.push_back(address);
           g_calls.avatarPaths.push_back(path);
           bridge()->setListener(listener);
           return g_calls.savingStarts;
         }});
    // Comes after the base SetUp, which resets the whole profile and would overwrite it.
    player()->setPlatform(kNoPlatform);
  }
  void TearDown() override {
    LoginLayer::setPlatformStarts({});
    SignInScreenTest::TearDown();
  }

  static CPlatformsCallback* bridge() { return CPlatformsCallback::sharedPlatformsCallback(); }

  /// Presses platform button `button` (0..5, in the screen's order).
  void pressPlatform(LoginLayer* screen, int button) {
    // The menu's children are used in order, and the first three are not platforms: button 2,
    // kaixin, is child 5.
    auto* menu = screen->getChildByTag(LoginLayer::kMenuTag);
    ASSERT_NE(menu, nullptr);
    // The platform buttons follow forgot password, sign in and close.
    m_runner.tap(menu->getChildren()[static_cast<std::size_t>(3 + button)]->getPosition());
    m_runner.frame();
  }
  /// Lets the screen's polls (every 0.1 s) see what arrived.
  void settle() { m_runner.advance(0.25f); }

  // For n = 5 this gives uid5, "Player 5" and an address ending in face5.png, so the uid and the
  // avatar address can be traced back to their platform.
  static std::string meText(int n) {
    return R"({"uid":"uid)" + std::to_string(n) + R"(","name":"Player )" + std::to_string(n) +
           R"(","face":"http://127.0.0.1/face)" + std::to_string(n) + R"(.png"})";
  }
};

TEST_F(PlatformSignInTest, EachButtonSignsInWithItsPlatformsAvatarFileAndDomain) {
  struct Case {
    // The place in the row, the platform's id and the screen's index are separate numbers: kaixin
    // is button 2 and index 2, but its id is 5. The calls to the bridge, the avatar file and the
    // profile use the id.
    int button;
    int platform;
    int index;
    const char* domain;
  };
  // The six buttons: facebook, weibo, kaixin, renren, mixi, me2day.
  const Case cases[] = {{0, 0, 0, "fb"},     {1, 1, 1, "weibo"}, {2, 5, 2, "kaixin"},
                        {3, 2, 3, "renren"}, {4, 6, 4, "mixi"},  {5, 4, 5, "me2day"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.domain);
    g_calls = PlatformCalls();
    // Clears what the previous row stored, so its account can't satisfy the checks of this one.
    ASSERT_TRUE(UserRecord::setCredentials("", ""));
    menustest::ScriptedServer& server = scriptServer({{"domain_login", kDomainSignedIn}, {"get_user_info", "{}"}});
    LoginLayer* screen = showSignIn();
    ASSERT_NE(screen, nullptr);
    // A successful sign-in takes the screen off the scene. The extra reference keeps it valid for
    // the wait and the toast text until the release below.
    screen->retain();
    pressPlatform(screen, c.button);
    ASSERT_EQ(g_calls.logins, std::vector<int>{c.platform});
    // The steps depend on each other: the login answer makes the screen ask for the user, the
    // user's answer gives the avatar address, and the saved avatar leads to the domain login. The
    // screen polls for answers, so it needs the time that settle gives before the next one is
    // sent.
    bridge()->kobLogin(c.platform);
    settle();
    bridge()->kobGetMe(c.platform, meText(c.platform).c_str());
    settle();
    EXPECT_EQ(screen->platformIndex(), c.index);
    ASSERT_EQ(g_calls.avatarPaths.size(), 1u);
    EXPECT_EQ(g_calls.avatarAddresses[0], "http://127.0.0.1/face" + std::to_string(c.platform) + ".png");
    // The file is named by platform id in the writable folder, for example sns5.png for kaixin.
    EXPECT_EQ(g_calls.avatarPaths[0],
              engine::FileUtils::getWritablePath() + "sns" + std::to_string(c.platform) + ".png");
    bridge()->savePictureSucceed(g_calls.avatarPaths[0].c_str());
    ASSERT_TRUE(untilToastOrLoading(screen));
    ASSERT_TRUE(showsLoading()) << toastOn(screen);
    screen->release();

    // The body of the request shows which domain name and user id were sent, which the server's
    // fixed answer can't reveal.
    const std::string sent = server.bodyOf("domain_login");
    EXPECT_NE(sent.find(std::string("domain_type=") + c.domain), std::string::npos) << sent;
    EXPECT_NE(sent.find("domain_user_id=uid" + std::to_string(c.platform)), std::string::npos) << sent;
    EXPECT_EQ(player()->getPlatform(), c.platform) << "the profile keeps the platform id the logout takes";
    // The platform account's credentials, as the domain login stored them,
    // and not the hints the fields still show.
    EXPECT_EQ(UserRecord::account(), "plat23@example.org");
    EXPECT_EQ(UserRecord::password(), "platpw23");
    EXPECT_EQ(player()->getAccount(), "plat23@example.org");
    EXPECT_EQ(player()->getPassword(), "platpw23");
    EXPECT_EQ(player()->getPlayerId(), "23");
  }
}

TEST_F(PlatformSignInTest, EveryFailureOnTheWayShowsItsToastAndChangesNothingStored) {
  // The points where a row breaks off the sign-in, in the order in which the sign-in reaches them.
  // Server means that the platform did its part and the game server's answer decides.
  enum class Stop { LoginCannotStart, LoginError, MeError, MeUnusable, SavingCannotStart, SavingFails, Server };
  struct Case {
    const char* name;
    Stop stop;
    const char* domainReply;
    const char* userInfoReply;
    int toast;
    bool onScene;
  };
  // Toasts about the platform's part appear on the scene, those about the server's answers on the
  // screen itself. A domain login with status 0 but no account and password counts as a failure
  // too, with toast 84.
  const Case cases[] = {
      {"the platform cannot be asked", Stop::LoginCannotStart, nullptr, nullptr, 84, true},
      {"the sign-in is refused", Stop::LoginError, nullptr, nullptr, 84, true},
      {"the user cannot be fetched", Stop::MeError, nullptr, nullptr, 84, true},
      {"the user answer is hostile", Stop::MeUnusable, nullptr, nullptr, 84, true},
      {"the avatar cannot be asked for", Stop::SavingCannotStart, nullptr, nullptr, 84, true},
      {"the avatar is not saved", Stop::SavingFails, nullptr, nullptr, 84, true},
      {"domain login refused", Stop::Server, R"({"status":45})", "{}", 84, false},
      {"domain login token timed out", Stop::Server, R"({"status":27})", "{}", 30, false},
      {"domain login timed out", Stop::Server, R"({"status":28})", "{}", 33, false},
      {"domain login without credentials", Stop::Server, R"({"status":0,"player_id":"5","token":"t"})", "{}", 84,
       false},
      {"user info token timed out", Stop::Server, kDomainSignedIn, R"({"status":27})", 30, false},
      {"user info refused", Stop::Server, kDomainSignedIn, R"({"status":40})", 33, false},
  };
  // The id behind button 2, which each row presses.
  constexpr int kKaixin = 5;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_calls = PlatformCalls();
    g_calls.loginStarts = c.stop != Stop::LoginCannotStart;
    g_calls.savingStarts = c.stop != Stop::SavingCannotStart;
    ASSERT_TRUE(UserRecord::setCredentials("", ""));
    player()->setPlatform(kNoPlatform);
    // Only the rows that get as far as the server script one; the others stop before any request
    // is due.
    if (c.domainReply != nullptr) {
      scriptServer({{"domain_login", c.domainReply}, {"get_user_info", c.userInfoReply}});
    }
    LoginLayer* screen = showSignIn();
    ASSERT_NE(screen, nullptr);
    pressPlatform(screen, 2);
    if (c.stop == Stop::LoginError) {
      bridge()->kobLoginError(kKaixin);
    } else if (c.stop != Stop::LoginCannotStart) {
      bridge()->kobLogin(kKaixin);
      settle();
      if (c.stop == Stop::MeError) {
        bridge()->kobGetMeError(kKaixin, 3);
      } else if (c.stop == Stop::MeUnusable) {
        // This answer has no face address and has a bar in the name; the screen has to turn it
        // down with the same toast as an error.
        bridge()->kobGetMe(kKaixin, R"({"uid":"9","name":"a|b"})");
      } else {
        bridge()->kobGetMe(kKaixin, meText(kKaixin).c_str());
        settle();
        if (c.stop == Stop::SavingFails) bridge()->savePictureFailed(2);
        // at() fails the test with an exception if no avatar was asked for, where an index would
        // read past the end of the list.
        if (c.stop == Stop::Server) bridge()->savePictureSucceed(g_calls.avatarPaths.at(0).c_str());
      }
    }
    engine::Node* toastHolder = c.onScene ? static_cast<engine::Node*>(m_scene) : screen;
    ASSERT_TRUE(untilToastOrLoading(toastHolder));
    EXPECT_EQ(toastOn(toastHolder), text(c.toast));
    EXPECT_FALSE(showsLoading());
    EXPECT_EQ(m_scene->getChildByTag(tags::kSignInFromTitle), screen) << "the screen stays";
    // The platform is kept as soon as the domain login succeeds, even if the user info then fails,
    // so those two rows expect 5 and the others -1. The comparison is between pointers, which
    // works because those rows hold this very constant.
    EXPECT_EQ(player()->getPlatform(), c.stop == Stop::Server && c.domainReply == kDomainSignedIn ? kKaixin
                                                                                                   : kNoPlatform);
    EXPECT_EQ(player()->getAccount(), "");
    // After a good domain login the record may already hold the platform's account, so it is
    // checked only for the other rows.
    if (c.domainReply != kDomainSignedIn) {
      EXPECT_EQ(UserRecord::account(), "");
    }
  }
}

// Runs the whole way with an account that the reference server itself hands out, so the test can't
// know its name and compares the places where it is stored.
TEST_F(PlatformSignInTest, APlatformSignInOnTheReferenceServerKeepsThePlatformsOwnAccount) {
  startServer();
  constexpr int kMe2day = 4;
  LoginLayer* screen = showSignIn();
  ASSERT_NE(screen, nullptr);
  screen->retain();
  pressPlatform(screen, 5);
  bridge()->kobLogin(kMe2day);
  settle();
  bridge()->kobGetMe(kMe2day, meText(kMe2day).c_str());
  settle();
  ASSERT_EQ(g_calls.avatarPaths.size(), 1u);
  bridge()->savePictureSucceed(g_calls.avatarPaths[0].c_str());
  ASSERT_TRUE(untilToastOrLoading(screen));
  ASSERT_TRUE(showsLoading()) << toastOn(screen);
  screen->release();
  const std::string account = UserRecord::account();
  EXPECT_FALSE(account.empty());
  // Text 76 is the hint in the account field, which must not be stored as if it were an account.
  EXPECT_NE(account, text(76));
  EXPECT_FALSE(UserRecord::password().empty());
  EXPECT_EQ(player()->getAccount(), account);
  EXPECT_EQ(player()->getPassword(), UserRecord::password());
  EXPECT_EQ(player()->getPlatform(), kMe2day);

  // The next start signs in with that account: the server knows it.
  const std::string password = UserRecord::password();
  GameState* game = GameState::sharedGameState();
  // A plain login with the stored pair must be accepted, which shows that they are real
  // credentials on the server and not merely equal in both stores.
  EXPECT_EQ(waitFor([&](engine::Ref* t, GameState::ServerCallback cb) {
              return game->doLogin(account, password, t, cb);
            }),
            0);
}

}  // namespace
