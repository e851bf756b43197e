// The account panel inside the settings frame against the reference game
// server on a loopback port and the Java host's real profile store (a VM
// inside the test program). The platform side is played by the test: the
// panel's platform starts are recorded, and the answers go through
// CPlatformsCallback as the Java side sends them.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "AccountPanelFixture.h"
#include "data/GameInfo.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/base/FileUtils.h"
#include "menus/AccountPlatformCalls.h"
#include "menus/ExitLayer.h"
#include "menus/SettingLayer.h"
#include "menus/SliderLayer.h"
#include "menus/LoginLayer.h"
#include "net/ErrorState.h"
#include "persist/PlayerState.h"
#include "persist/UserRecord.h"
#include "persist/sgpgz.h"
#include "rules/GameState.h"
#include "social/CPlatformsCallback.h"
#include "toolkit/NodeTags.h"
#include "widgets/TextFieldTTFWithCursor.h"

namespace {

/// An 8 x 8 red PNG, as a platform's avatar picture.
constexpr unsigned char kAvatarPng[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52,
    0x00, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00, 0x08, 0x08, 0x06, 0x00, 0x00, 0x00, 0xc4, 0x0f, 0xbe,
    0x8b, 0x00, 0x00, 0x00, 0x16, 0x49, 0x44, 0x41, 0x54, 0x78, 0xda, 0x63, 0x3c, 0x21, 0x27, 0xf7,
    0x9f, 0x01, 0x0f, 0x60, 0x62, 0x20, 0x00, 0x86, 0x87, 0x02, 0x00, 0x17, 0x24, 0x02, 0x13, 0xe9,
    0x05, 0xb0, 0x84, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

/// What the panel asked of the platform side.
struct PlatformLog {
  // Platform numbers in the order the panel asked for them.
  std::vector<int> logins;
  std::vector<std::pair<std::string, std::string>> pictures;  ///< address, path
  std::vector<int> logouts;
};

// The recording lambdas capture nothing and reach the log through this function. It lives as long
// as the program, so SetUp has to empty it for each test.
PlatformLog& platformLog() {
  static PlatformLog log;
  return log;
}

CPlatformsCallback* bridge() { return CPlatformsCallback::sharedPlatformsCallback(); }

// Returns void because ASSERT_NE needs that. A failed open ends this helper alone, and the test
// goes on without the picture.
void writeAvatar(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  ASSERT_NE(file, nullptr) << path;
  std::fwrite(kAvatarPng, 1, sizeof kAvatarPng, file);
  std::fclose(file);
}

/// The panel with the platform side played by the test: the panel's
/// platform starts are recorded, and the test answers through
/// CPlatformsCallback as the Java side would.
class AccountPanelTest : public paneltest::AccountPanelScreenTest {
 protected:
  // Swaps in recording platform calls before the base class sets up its scene, so no screen can
  // reach the default ones.
  void SetUp() override {
    platformLog() = PlatformLog();
    AccountPlatformCalls calls;
    calls.login = [](int platform, IIPlatformsCallback* listener) {
      platformLog().logins.push_back(platform);
      // The start keeps the panel's listener in the bridge; the test's later kobLogin or kobGetMe
      // is delivered through it.
      bridge()->setListener(listener);
      // True reports that the start worked. The outcome comes later, when the test calls the
      // bridge.
      return true;
    };
    calls.savePicture = [](const std::string& address, const std::string& path, IIPlatformsCallback* listener) {
      platformLog().pictures.emplace_back(address, path);
      // Registered again because the picture call brings its own listener argument.
      bridge()->setListener(listener);
      return true;
    };
    // Signing out takes no listener: the returned true is the whole answer.
    calls.logout = [](int platform) {
      platformLog().logouts.push_back(platform);
      return true;
    };
    AccountPlatformCalls::replace(calls);
    AccountPanelScreenTest::SetUp();
  }

  void TearDown() override {
    // The replaced calls are process-wide, so they are put back for whatever test comes next.
    AccountPlatformCalls::restoreDefaults();
    AccountPanelScreenTest::TearDown();
  }

  static void fill(SliderLayer* panel, const std::string& nick, const std::string& account,
                   const std::string& password, const std::string& confirmation) {
    // An empty nickname leaves the field as the panel filled it. The other three fields are
    // written even when the value is "".
    if (!nick.empty()) panel->nickNameField()->setString(nick);
    panel->accountField()->setString(account);
    panel->passwordField()->setString(password);
    panel->confirmationField()->setString(confirmation);
  }
  std::string nickOnServer() {
    const std::string id = player()->getPlayerId();
    GameState* game = GameState::sharedGameState();
    // EXPECT_EQ, because a fatal assertion cannot be used in a function that returns a value. The
    // call also overwrites the local nickname with the server's, so checks of the local one must
    // come first.
    EXPECT_EQ(waitFor([&](engine::Ref* t, GameState::ServerCallback cb) { return game->doGetUserInfo(id, t, cb); }),
              0);
    return player()->getNickName();
  }
};

// Walks the save checks on both sides of their limits. Toast 41 is the single success; the other
// numbers are refusals, after which neither the stored record nor the player's account may have
// changed.
TEST_F(AccountPanelTest, SavingChecksTheNicknameAccountAndPasswordAtTheirLimits) {
  startServer();
  // Six characters of three bytes each make 18 bytes in UTF-8. They pass where 13 ASCII letters
  // fail, so the nickname limit is not a plain byte count; adding "x" makes this name too long as
  // well.
  const std::string mb6 = "山田太郎花子";
  struct Case {
    const char* name;
    std::string nick;  ///< "" leaves the field as the panel shows it
    // "" means the form is not filled in at all, as in the first case.
    std::string account;
    std::string password;
    std::string confirmation;
    int toast;
  };
  // Each limit has a passing and a failing neighbour: passwords of 6 and 16 bytes are saved, while
  // 5 and 17 bytes both give toast 82. The hint case puts texts 27 and 28 into the password
  // fields, which must count as no password entered.
  const Case cases[] = {
      {"a guest saving at once", "", "", "", "", 46},
      {"12 ASCII letters", "Abcdefghijkl", "a12@example.org", "secret1", "secret1", 41},
      {"13 ASCII letters", "Abcdefghijklm", "a13@example.org", "secret1", "secret1", 73},
      {"6 multi-byte characters", mb6, "m6@example.org", "secret1", "secret1", 41},
      {"7 multi-byte characters", mb6 + "x", "m7@example.org", "secret1", "secret1", 73},
      {"a space in the nickname", "Ab cd", "sp@example.org", "secret1", "secret1", 93},
      {"a quote in the nickname", "Ab\"cd", "qu@example.org", "secret1", "secret1", 93},
      {"no '@' in the account", "", "nobody.example.org", "secret1", "secret1", 26},
      {"the password hint left", "", "ph@example.org", text(27), text(28), 47},
      {"passwords that differ", "", "pd@example.org", "secret1", "secret2", 48},
      {"a 5-byte password", "", "p5@example.org", "abcde", "abcde", 82},
      {"a 6-byte password", "", "p6@example.org", "abcdef", "abcdef", 41},
      {"a 16-byte password", "", "p16@example.org", "abcdefghijklmnop", "abcdefghijklmnop", 41},
      {"a 17-byte password", "", "p17@example.org", "abcdefghijklmnopq", "abcdefghijklmnopq", 82},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A successful save changes the account for good, so every case gets a new scene, an empty
    // record and a new guest. The scene goes first, taking the old panel with it before the player
    // is replaced.
    freshScene();
    ASSERT_TRUE(UserRecord::setCredentials("", ""));
    signInGuest();
    // Kept to show later that a refusal left the guest's account alone.
    const std::string guestAccount = player()->getAccount();
    SliderLayer* panel = openPanel();
    ASSERT_NE(panel, nullptr);
    clearToasts();
    if (!c.account.empty()) fill(panel, c.nick, c.account, c.password, c.confirmation);
    // An account field nobody touched shows hint text 26, not an empty string.
    EXPECT_EQ(panel->accountField()->getString(), c.account.empty() ? text(26) : c.account);
    panel->onSaveClick(nullptr);
    // A missing toast ends the whole test here, not just this case, because the assertion is
    // fatal.
    ASSERT_TRUE(toastComes(c.toast)) << "expected l_" << c.toast;
    if (c.toast == 41) {
      EXPECT_EQ(UserRecord::account(), c.account);
      EXPECT_EQ(UserRecord::password(), c.password);
    } else {
      // Signing in the guest does not write the record, so it still holds the "" set at the top of
      // the loop.
      EXPECT_EQ(UserRecord::account(), "") << "nothing stored";
      EXPECT_EQ(player()->getAccount(), guestAccount);
    }
  }
}

TEST_F(AccountPanelTest, ASuccessfulSaveStoresTheAccountAndFixesTheNickname) {
  startServer();
  signInGuest();
  const std::string id = player()->getPlayerId();
  SliderLayer* panel = openPanel();
  ASSERT_NE(panel, nullptr);
  // The field shows text 4 until a nickname has been saved.
  EXPECT_EQ(panel->nickNameField()->getString(), text(4)) << "a guest has no nickname yet";
  EXPECT_FALSE(panel->isNickNameFixed());
  fill(panel, "Quill", "quill@example.org", "feather9", "feather9");
  panel->onSaveClick(nullptr);
  ASSERT_TRUE(toastComes(41));
  EXPECT_EQ(UserRecord::account(), "quill@example.org") << "field 8";
  EXPECT_EQ(UserRecord::password(), "feather9") << "field 9";
  EXPECT_EQ(player()->getAccount(), "quill@example.org");
  EXPECT_EQ(player()->getNickName(), "Quill");
  // Once saved, the field shows the nickname with the player id in brackets, and it no longer
  // takes input.
  EXPECT_EQ(panel->nickNameField()->getString(), "Quill (" + id + ")");
  EXPECT_TRUE(panel->isNickNameFixed());
  // A tap on the fixed nickname changes nothing.
  const engine::Point inside = panel->nickNameField()->getPosition() + engine::Point(10.0f, 10.0f);
  // The point lies 10 units in from the field's position and goes straight to the touch handler.
  // On a field still open for editing it could start an entry; here the text must stay.
  panel->ifTouchTextField(inside);
  EXPECT_EQ(panel->nickNameField()->getString(), "Quill (" + id + ")");
  // Comes after the check of the local nickname, since this call replaces that with the server's
  // value.
  EXPECT_EQ(nickOnServer(), "Quill");

  // Saving again with the password fields as a new panel shows them keeps the password.
  freshScene();
  // No new guest this time: freshScene leaves the player alone, so the new panel shows the account
  // saved above.
  panel = openPanel();
  ASSERT_NE(panel, nullptr);
  // Ten asterisks although "feather9" has eight characters, so the mask does not follow the
  // password's length.
  EXPECT_EQ(panel->passwordField()->getString(), "**********");
  panel->accountField()->setString("quill2@example.org");
  panel->onSaveClick(nullptr);
  ASSERT_TRUE(toastComes(41));
  EXPECT_EQ(UserRecord::account(), "quill2@example.org");
  // The mask has to be recognised as an unchanged password. Taken literally, ten asterisks would
  // have been stored here.
  EXPECT_EQ(UserRecord::password(), "feather9");
}

// The server is given a nickname behind the panel's back, while the local profile still looks like
// an unnamed guest. The save must then be refused by the server and leave both sides as they were.
TEST_F(AccountPanelTest, ANicknameChosenElsewhereCannotBeChangedAgain) {
  startServer();
  signInGuest();
  const std::string id = player()->getPlayerId();
  const std::string account = player()->getAccount();
  const std::string password = player()->getPassword();
  GameState* game = GameState::sharedGameState();
  // Goes directly to the game state, not through the panel, so the name "First" is taken before a
  // panel exists.
  ASSERT_EQ(waitFor([&](engine::Ref* t, GameState::ServerCallback cb) {
              return game->doChangeAccountName(account, "first@example.org", password, "firstpw1", id, "First", t,
                                               cb);
            }),
            0);
  // This device still knows the guest only.
  player()->setNickName(id);
  // The local password and account are brought in line with the server, so that the nickname is
  // what the save is refused for and not a wrong sign-in.
  player()->setPassword("firstpw1");
  player()->setAccount("first@example.org");
  SliderLayer* panel = openPanel();
  ASSERT_NE(panel, nullptr);
  fill(panel, "Second", "first@example.org", "firstpw1", "firstpw1");
  panel->onSaveClick(nullptr);
  ASSERT_TRUE(toastComes(92));
  EXPECT_EQ(player()->getNickName(), id) << "nothing changes on a refusal";
  EXPECT_FALSE(panel->isNickNameFixed());
  // Has to be last: reading from the server puts "First" into the local profile and would spoil
  // the check that the nickname is still the id.
  EXPECT_EQ(nickOnServer(), "First");
}

TEST_F(AccountPanelTest, AnInviteCodeRewardsStrengthOnceAndOnlyForAKnownCode) {
  startServer();
  signInGuest();
  // The code belongs to the first guest. The second signInGuest below replaces the player, so the
  // panel redeems somebody else's code.
  const std::string inviterCode = player()->getInviteCode();
  ASSERT_FALSE(inviterCode.empty());
  signInGuest();
  SliderLayer* panel = openPanel();
  ASSERT_NE(panel, nullptr);
  clearToasts();
  struct Case {
    const char* name;
    std::string code;
    int toast;
    int strengthGained;
  };
  // The order counts, since all four cases run on one player and one panel. The third redeems the
  // code for 100 strength; the fourth sends the same code again and must gain 0 with a toast of
  // its own.
  const Case cases[] = {
      {"empty", "", 123, 0},
      {"unknown", "ZZZZZZZZ", 122, 0},
      {"a friend's", inviterCode, 120, 100},
      {"a second one", inviterCode, 121, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Read anew for each case, so a case is measured against its own start: the fourth begins with
    // the third's 100 already included.
    const int before = player()->getStrength();
    panel->inviteCodeField()->setString(c.code);
    panel->onSureClick(nullptr);
    ASSERT_TRUE(toastComes(c.toast)) << "expected l_" << c.toast;
    EXPECT_EQ(player()->getStrength(), before + c.strengthGained);
    // The waiting node must be gone after refusals too, or the panel would stay blocked for the
    // next case.
    EXPECT_EQ(m_settings->getChildByTag(tags::kWaitingOnPanels), nullptr);
  }
}

TEST_F(AccountPanelTest, AHeadImageChosenInTheDialogIsStoredAndShown) {
  startServer();
  signInGuest();
  SliderLayer* panel = openPanel();
  ASSERT_NE(panel, nullptr);
  panel->setPositionY(300.0f);  // scrolled: the dialog still covers the screen
  // Handed to the panel's handler directly, without the runner; this point has to open the head
  // image dialog.
  panel->ifTouchTextField(engine::Point(643.0f, 209.0f));
  engine::Node* dialog = panel->getChildByTag(SliderLayer::kDialogTag);
  ASSERT_NE(dialog, nullptr);
  // While the dialog is up the panel gives up its own touches and its menu, so a tap cannot reach
  // the rows behind it.
  EXPECT_FALSE(panel->isTouchEnabled());
  EXPECT_FALSE(dynamic_cast<engine::Menu*>(panel->getChildByTag(tags::kScreenMenu))->isEnabled());
  m_runner.frame(1.0f / 60.0f);
  // The dialog is a child of a panel moved to y 300, yet its origin must be at world y 0. It
  // therefore has to make up for the scroll instead of moving along with it.
  EXPECT_FLOAT_EQ(dialog->convertToWorldSpace(engine::Point(0.0f, 0.0f)).y, 0.0f);
  engine::Node* choices = nullptr;
  for (engine::Node* child : dialog->getChildren()) {
    // The menu is found by its type; if the dialog had several, the last would be used.
    if (dynamic_cast<engine::Menu*>(child) != nullptr) choices = child;
  }
  ASSERT_NE(choices, nullptr);
  // The choice's tag is the image number: 3 is expected in the player, in the stored record and in
  // the frame name "t03.png".
  press(choices->getChildByTag(3));
  EXPECT_EQ(panel->getChildByTag(SliderLayer::kDialogTag), nullptr);
  EXPECT_TRUE(panel->isTouchEnabled());
  ASSERT_TRUE(toastComes(94));
  EXPECT_EQ(player()->getHeadImage(), 3);
  int stored = 0;
  // SetUp stored 1 under this key, so finding 3 proves that the choice was written.
  ASSERT_TRUE(sgpgz::GetIntByKey(UserRecord::kKey, UserRecord::kPhoto, stored));
  EXPECT_EQ(stored, 3) << "field 19";
  auto* head = dynamic_cast<engine::Sprite*>(panel->getChildByTag(SliderLayer::kHeadImageTag));
  ASSERT_NE(head, nullptr);
  EXPECT_TRUE(head->isFrameDisplayed(engine::SpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName("t03.png")));
}

// Both dialogs share one tag and block the panel while open. Whichever way one is closed, the
// panel must get its touches and its menu back.
TEST_F(AccountPanelTest, ThePanelsDialogsGiveItBackWhenClosedAnyWay) {
  startServer();
  signInGuest();
  SliderLayer* panel = openPanel();
  ASSERT_NE(panel, nullptr);
  struct Case {
    const char* name;
    // The closures refer to the test's locals by reference, so they may run only while the test
    // body does.
    std::function<void()> open;
    std::function<void()> close;
  };
  // With a dialog open, the settings' close button must take away that dialog and nothing else.
  // Two cases go that way and one uses the quit question's own cancel.
  const Case cases[] = {
      {"the head images, by the settings' close", [&] { panel->headImageChoose(); },
       [&] { m_settings->onCloseClick(nullptr); }},
      {"the quit question, by its cancel", [&] { panel->onExitClick(nullptr); },
       [&] { dynamic_cast<ExitLayer*>(panel->getChildByTag(SliderLayer::kDialogTag))->onCancelClick(nullptr); }},
      {"the quit question, by the settings' close", [&] { panel->onExitClick(nullptr); },
       [&] { m_settings->onCloseClick(nullptr); }},
  };
  // The cases share one panel, so each also depends on the one before having returned control.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.open();
    ASSERT_NE(panel->getChildByTag(SliderLayer::kDialogTag), nullptr);
    EXPECT_FALSE(panel->isTouchEnabled());
    c.close();
    // A frame runs before the checks, for anything the close leaves to the next frame.
    m_runner.frame(1.0f / 60.0f);
    EXPECT_EQ(panel->getChildByTag(SliderLayer::kDialogTag), nullptr);
    EXPECT_EQ(m_scene->getChildByTag(tags::kSettingsScreen), m_settings) << "the settings stay open";
    EXPECT_TRUE(panel->isTouchEnabled());
    EXPECT_TRUE(dynamic_cast<engine::Menu*>(panel->getChildByTag(tags::kScreenMenu))->isEnabled());
  }
}

TEST_F(AccountPanelTest, BindingAPlatformShowsItsAvatarAndUnbindingTakesItAway) {
  startServer();
  signInGuest();
  SliderLayer* panel = openPanel();
  ASSERT_NE(panel, nullptr);
  clearToasts();
  constexpr int kKaixin = 5;
  constexpr int kKaixinRow = 2;
  press(rowPart(panel, SliderLayer::kBindTag + kKaixin));
  // No frame is needed before this check: pressing the button calls the recorded start directly.
  // It also confirms that the bridge has a listener before the test answers.
  ASSERT_EQ(platformLog().logins, std::vector<int>{kKaixin});
  bridge()->kobLogin(kKaixin);
  // The answers follow the order of a real binding: sign-in, then the profile JSON, then the
  // picture, which the panel asks for after reading "face".
  bridge()->kobGetMe(kKaixin, R"({"uid":"kx42","name":"Kai","face":"http://127.0.0.1/kai.png"})");
  // The request for the picture may come some frames after the profile answer.
  ASSERT_TRUE(framesUntil([] { return !platformLog().pictures.empty(); }));
  const std::string path = engine::FileUtils::getWritablePath() + "sns5.png";
  EXPECT_EQ(platformLog().pictures[0], std::make_pair(std::string("http://127.0.0.1/kai.png"), path));
  // The file must be on disk before success is reported, because the panel then loads the avatar
  // from this path.
  writeAvatar(path);
  bridge()->savePictureSucceed(path.c_str());
  ASSERT_TRUE(framesUntil([&] { return panel->getChildByTag(SliderLayer::kAvatarTag + kKaixin) != nullptr; }));
  ASSERT_TRUE(toastComes(36));

  auto* avatar = dynamic_cast<engine::Sprite*>(panel->getChildByTag(SliderLayer::kAvatarTag + kKaixin));
  ASSERT_NE(avatar, nullptr);
  // The picture is 8 x 8, so reaching 65 on both sides takes a scale of 8.125.
  EXPECT_FLOAT_EQ(avatar->getContentSize().width * avatar->getScaleX(), 65.0f);
  EXPECT_FLOAT_EQ(avatar->getContentSize().height * avatar->getScaleY(), 65.0f);
  EXPECT_EQ(avatar->getPosition(), layoutPoint(32 + 7 * kKaixinRow)) << "row 2";
  EXPECT_EQ(menustest::labelText(panel->getChildByTag(SliderLayer::kNameTag + kKaixin)), "Kai(kx42)");
  // Bind and unbind take turns on the row: one hides when the other shows, and unbinding below
  // swaps them back.
  EXPECT_FALSE(rowPart(panel, SliderLayer::kBindTag + kKaixin)->isVisible());
  EXPECT_TRUE(rowPart(panel, SliderLayer::kUnbindTag + kKaixin)->isVisible());
  auto* mark = dynamic_cast<engine::Sprite*>(panel->getChildByTag(SliderLayer::kMarkTag + kKaixin));
  ASSERT_NE(mark, nullptr);
  EXPECT_TRUE(mark->isFrameDisplayed(engine::SpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName("wc15.png")));
  // The server has it under "kaixin".
  player()->setSnsState(kKaixin, "", "", "");
  GameState* game = GameState::sharedGameState();
  const std::string id = player()->getPlayerId();
  ASSERT_EQ(waitFor([&](engine::Ref* t, GameState::ServerCallback cb) { return game->doGetUserSns(id, t, cb); }), 0);
  // The local entry was blanked before the call, so this uid was read from the server.
  EXPECT_EQ(player()->getSnsState()[kKaixin].uid, "kx42");

  press(rowPart(panel, SliderLayer::kUnbindTag + kKaixin));
  ASSERT_TRUE(toastComes(42));
  // Unbinding also signs out of the platform, exactly once.
  EXPECT_EQ(platformLog().logouts, std::vector<int>{kKaixin});
  EXPECT_EQ(panel->getChildByTag(SliderLayer::kAvatarTag + kKaixin), nullptr);
  EXPECT_EQ(menustest::labelText(panel->getChildByTag(SliderLayer::kNameTag + kKaixin)), "");
  EXPECT_TRUE(rowPart(panel, SliderLayer::kBindTag + kKaixin)->isVisible());
  EXPECT_FALSE(rowPart(panel, SliderLayer::kUnbindTag + kKaixin)->isVisible());
  EXPECT_EQ(player()->getSnsState().count(kKaixin), 0u);
}

// Breaks the binding at its different stages: the sign-in, the profile answer and the saving of
// the picture. Whatever fails, the outcome must be toast 35, a row that offers binding again and
// no trace in the profile or on the server.
TEST_F(AccountPanelTest, AFailedOrHostilePlatformAnswerFailsTheBindingAndStoresNothing) {
  startServer();
  signInGuest();
  SliderLayer* panel = openPanel();
  ASSERT_NE(panel, nullptr);
  clearToasts();
  // The tail of a JSON object, with its closing brace. Appended to {"name":"x" it gives
  // {"name":"x","face":"..."}, so those cases differ in uid and name alone.
  const std::string face = R"(,"face":"http://127.0.0.1/a.png"})";
  struct Case {
    const char* name;
    std::function<void()> answer;
  };
  const Case cases[] = {
      {"sign-in refused", [] { bridge()->kobLoginError(0); }},
      {"not JSON", [] { bridge()->kobLogin(0); bridge()->kobGetMe(0, "uid=7 name=x"); }},
      {"no uid", [&] { bridge()->kobLogin(0); bridge()->kobGetMe(0, (R"({"name":"x")" + face).c_str()); }},
      {"a name with |", [&] { bridge()->kobLogin(0); bridge()->kobGetMe(0, (R"({"uid":"7","name":"a|b")" + face).c_str()); }},
      {"a name of 5,000 bytes",
       [&] {
         bridge()->kobLogin(0);
         // The joined string is a temporary that dies at the end of this statement, so the pointer
         // is good for the duration of the call and no longer.
         bridge()->kobGetMe(0, (R"({"uid":"7","name":")" + std::string(5000, 'n') + "\"" + face).c_str());
       }},
      {"me refused", [] { bridge()->kobLogin(0); bridge()->kobGetMeError(0, 1); }},
      {"the avatar not saved",
       [&] {
         bridge()->kobLogin(0);
         bridge()->kobGetMe(0, (R"({"uid":"7","name":"x")" + face).c_str());
         // The failure may be reported only once the picture has been asked for. The result is not
         // checked here; the toast check in the loop decides the case.
         framesUntil([] { return !platformLog().pictures.empty(); });
         bridge()->savePictureFailed(3);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Emptied for each case, so that the list of sign-ins is exactly {0} and the wait for a
    // picture cannot end on an earlier entry.
    platformLog() = PlatformLog();
    // The same panel is used throughout, so every failure has to leave its bind button working.
    press(rowPart(panel, SliderLayer::kBindTag + 0));
    ASSERT_EQ(platformLog().logins, std::vector<int>{0});
    c.answer();
    ASSERT_TRUE(toastComes(35));
    EXPECT_EQ(player()->getSnsState().count(0), 0u) << "nothing stored";
    EXPECT_TRUE(rowPart(panel, SliderLayer::kBindTag + 0)->isVisible());
    EXPECT_EQ(panel->getChildByTag(SliderLayer::kAvatarTag + 0), nullptr);
    EXPECT_EQ(menustest::labelText(panel->getChildByTag(SliderLayer::kNameTag + 0)), "");
  }
  // The server was never told.
  GameState* game = GameState::sharedGameState();
  const std::string id = player()->getPlayerId();
  ASSERT_EQ(waitFor([&](engine::Ref* t, GameState::ServerCallback cb) { return game->doGetUserSns(id, t, cb); }), 0);
  // Checked once after the loop: a binding sent to the server by any of the cases would still be
  // there.
  EXPECT_TRUE(player()->getSnsState().empty());
}

TEST_F(AccountPanelTest, ExistingBindingsAreShownAndTheirAvatarsLoadedWithALimitedRetry) {
  startServer();
  signInGuest();
  GameState* game = GameState::sharedGameState();
  const std::string id = player()->getPlayerId();
  // Two bindings are made on the server without the panel, for platforms 1 and 6.
  for (const auto& [uid, domain] : {std::make_pair("w1", "weibo"), std::make_pair("m6", "mixi")}) {
    // uid and domain are captured by name with initialisers, because C++17 does not let a lambda
    // capture structured bindings directly.
    ASSERT_EQ(waitFor([&, uid = uid, domain = domain](engine::Ref* t, GameState::ServerCallback cb) {
                return game->doBindSns(id, uid, std::string("http://127.0.0.1/") + uid + ".png", "Name", domain, t,
                                       cb);
              }),
              0);
  }
  // The calls stored the bindings; this device has not read them yet.
  player()->deleteSnsState(1);
  player()->deleteSnsState(6);
  // With the flag down, the panel has to read the bindings from the server when it opens; the flag
  // is expected up again after toast 40.
  player()->setIsReadSnsState(false);
  SliderLayer* panel = openPanel();
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(toastComes(40));
  EXPECT_TRUE(player()->getIsReadSnsState());
  EXPECT_EQ(menustest::labelText(panel->getChildByTag(SliderLayer::kNameTag + 1)), "Name(w1)");
  EXPECT_EQ(menustest::labelText(panel->getChildByTag(SliderLayer::kNameTag + 6)), "Name(m6)");
  EXPECT_TRUE(rowPart(panel, SliderLayer::kUnbindTag + 6)->isVisible());
  // Both avatars wait in ascending platform order. The front one is being loaded and stays in the
  // queue until it succeeds or is given up.
  EXPECT_EQ(panel->avatarQueue(), (std::deque<int>{1, 6}));

  // Weibo's picture keeps failing: asked for again, then given up for mixi's.
  const std::string weiboPath = engine::FileUtils::getWritablePath() + "sns1.png";
  // On attempt n the log holds n requests, the last for Weibo's picture. Each failure brings one
  // more, and the failure of the last permitted try brings mixi's instead, so N tries leave N + 1
  // requests.
  for (int attempt = 1; attempt <= SliderLayer::kAvatarTries; ++attempt) {
    SCOPED_TRACE(attempt);
    ASSERT_EQ(platformLog().pictures.size(), static_cast<std::size_t>(attempt));
    EXPECT_EQ(platformLog().pictures.back(), std::make_pair(std::string("http://127.0.0.1/w1.png"), weiboPath));
    bridge()->savePictureFailed(1);
    // The next request may take some frames, so the loop waits for the log to grow before it goes
    // on.
    ASSERT_TRUE(framesUntil([&] { return platformLog().pictures.size() > static_cast<std::size_t>(attempt); }));
  }
  const std::string mixiPath = engine::FileUtils::getWritablePath() + "sns6.png";
  EXPECT_EQ(platformLog().pictures.back(), std::make_pair(std::string("http://127.0.0.1/m6.png"), mixiPath));
  // Giving up removes platform 1, which lets platform 6 move to the front.
  EXPECT_EQ(panel->avatarQueue(), std::deque<int>{6});
  writeAvatar(mixiPath);
  bridge()->savePictureSucceed(mixiPath.c_str());
  ASSERT_TRUE(framesUntil([&] { return panel->getChildByTag(SliderLayer::kAvatarTag + 6) != nullptr; }));
  // Platform 6 sits on row 4, so its avatar is at layout entry 32 + 7 * 4 = 60.
  EXPECT_EQ(panel->getChildByTag(SliderLayer::kAvatarTag + 6)->getPosition(), layoutPoint(32 + 7 * 4)) << "row 4";
  // A picture that was given up leaves the row without an avatar, though its name was shown above.
  EXPECT_EQ(panel->getChildByTag(SliderLayer::kAvatarTag + 1), nullptr);
  EXPECT_TRUE(panel->avatarQueue().empty());
}

TEST_F(AccountPanelTest, OpenedSignedOutThePanelSignsInAsTheTitleScreenDoes) {
  // Nothing listening: the sign-in fails with its toast and the settings stay usable.
  SliderLayer* panel = openPanel();
  // openPanel has already waited for the failed sign-in to end, so the panel exists even with no
  // server to talk to.
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(toastComes(37));
  EXPECT_FALSE(player()->isLogin());
  EXPECT_EQ(UserRecord::account(), "");

  // A first start: a new guest, stored for the next start.
  startServer();
  *player() = PlayerState();
  // Drops the first settings frame and its panel, so the next openPanel starts a sign-in of its
  // own.
  freshScene();
  panel = openPanel();
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(toastComes(39));
  EXPECT_TRUE(player()->isLogin());
  EXPECT_TRUE(player()->getIsReadSnsState());
  // Unlike signInGuest, which leaves the record empty, a sign-in by the panel writes the new
  // guest's account and password for the next start.
  EXPECT_FALSE(UserRecord::account().empty()) << "field 8";
  EXPECT_EQ(UserRecord::password(), player()->getPassword()) << "field 9";
  const std::string id = player()->getPlayerId();
  // A new guest's nickname is the player id, so the field shows the id twice.
  EXPECT_EQ(panel->nickNameField()->getString(), id + " (" + id + ")");
}

TEST_F(AccountPanelTest, SigningInAgainForgetsTheSessionAndShowsTheSignInScreen) {
  startServer();
  signInGuest();
  SliderLayer* panel = openPanel();
  ASSERT_NE(panel, nullptr);
  panel->onReloginClick(nullptr);
  // The frame lets the change of scene take effect before the running scene is looked at.
  m_runner.frame(1.0f / 60.0f);
  EXPECT_EQ(player()->getAccount(), "");
  EXPECT_EQ(player()->getPlayerId(), "");
  EXPECT_EQ(player()->getToken(), "");
  engine::Scene* running = engine::Director::sharedDirector()->getRunningScene();
  ASSERT_NE(running, m_scene);
  // The screen carries the scene builder's tag here, not kSignInFromTitle as in the sign-in
  // fixture.
  EXPECT_NE(dynamic_cast<LoginLayer*>(running->getChildByTag(tags::kSignInFromSceneBuilder)), nullptr);
  // The fixture follows to the new scene and forgets the settings, so its helpers do not reach
  // into the scene that was replaced.
  m_scene = running;
  m_settings = nullptr;
}

}  // namespace
