// The sign-in screen's own account: its two fields, the sign-in with every
// answer of the server, the password recovery dialog and the back key,
// against the real profile store and a scripted or the reference server.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "SignInScreenFixture.h"
#include "data/GameInfo.h"
#include "engine/Director.h"
#include "engine/IMEDispatcher.h"
#include "engine/LabelTTF.h"
#include "engine/Menu.h"
#include "engine/Scene.h"
#include "menus/BeginLayer.h"
#include "menus/FindPasswordLayer.h"
#include "menus/LoginLayer.h"
#include "net/ServerSettings.h"
#include "persist/PlayerState.h"
#include "persist/UserRecord.h"
#include "rules/GameState.h"
#include "toolkit/NodeTags.h"
#include "widgets/TextFieldTTFWithCursor.h"

namespace {

using menustest::SignInScreenTest;

// Design-space points inside the two fields; typeInto touches there before it types.
constexpr float kFieldX = 340.0f;
constexpr float kAccountY = 245.0f;
constexpr float kPasswordY = 170.0f;
// Button numbers as tapSignInButton takes them.
constexpr int kForgotButton = 1;
constexpr int kSignInButton = 2;
// A login that succeeds. It carries no account or password, so what gets stored after it has to
// come from the fields.
const char* const kSignedIn = R"({"status":0,"player_id":"17","token":"tok17"})";

// The text as drawn, where getString on the field gives the text as held: "*******" against
// "secret1".
std::string shown(const TextFieldTTFWithCursor* field) { return field->getLabel()->getString(); }
bool keyboardOn(const TextFieldTTFWithCursor* field) {
  // The dispatcher knows the inner text field, not the widget with the cursor around it, so the
  // comparison needs getField.
  return engine::IMEDispatcher::sharedDispatcher()->attachedDelegate() == field->getField();
}

TEST_F(SignInScreenTest, ASavedAccountIsShownWithItsPasswordMaskedAGuestsIsNot) {
  // Stored before the screen is shown, because the screen fills its fields from the record when it
  // is built.
  ASSERT_TRUE(UserRecord::setCredentials("ann@example.org", "secret1"));
  LoginLayer* screen = showSignIn();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->accountField()->getString(), "ann@example.org");
  EXPECT_EQ(screen->passwordField()->getString(), "secret1");
  // One star for each of the seven characters of "secret1".
  EXPECT_EQ(shown(screen->passwordField()), "*******");

  // A guest account (no at sign) is the game's own: the hints show, readable.
  ASSERT_TRUE(UserRecord::setCredentials("guest4711", "pw4711"));
  screen = showSignIn();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->accountField()->getString(), text(76));
  EXPECT_EQ(shown(screen->passwordField()), text(77));
  // With masking left on, the hint itself would be drawn as stars.
  EXPECT_FALSE(screen->passwordField()->getIsCipherEnabled());
}

// Each field is checked after the other was typed into, so text that lands in both or empties the
// wrong one is noticed.
TEST_F(SignInScreenTest, TouchingAFieldEmptiesItAndTypesIntoItAlone) {
  ASSERT_TRUE(UserRecord::setCredentials("ann@example.org", "secret1"));
  LoginLayer* screen = showSignIn();
  ASSERT_NE(screen, nullptr);
  typeInto(kFieldX, kAccountY, "bob@example.org");
  EXPECT_EQ(screen->accountField()->getString(), "bob@example.org") << "the saved account was emptied first";
  EXPECT_TRUE(keyboardOn(screen->accountField()));
  EXPECT_EQ(screen->passwordField()->getString(), "secret1");

  typeInto(kFieldX, kPasswordY, "abc");
  EXPECT_EQ(screen->passwordField()->getString(), "abc");
  // Typing a password has to mask it, whatever the field showed before.
  EXPECT_TRUE(screen->passwordField()->getIsCipherEnabled());
  EXPECT_TRUE(keyboardOn(screen->passwordField()));
  EXPECT_EQ(screen->accountField()->getString(), "bob@example.org");

  // Elsewhere the keyboard closes and the texts stay in view.
  tapDesign(700.0f, 200.0f);
  // No attached delegate means that neither field receives keys any longer.
  EXPECT_EQ(engine::IMEDispatcher::sharedDispatcher()->attachedDelegate(), nullptr);
  EXPECT_EQ(shown(screen->passwordField()), "***");
  EXPECT_EQ(shown(screen->accountField()), "bob@example.org");
}

TEST_F(SignInScreenTest, EveryFailedSignInShowsItsToastAndStoresNothing) {
  struct Case {
    const char* name;
    // Null and "" are different cases: null never touches the field, while "" touches it, which
    // empties it, and then types nothing.
    const char* account;   // typed; null leaves the field's hint
    const char* password;  // typed; null leaves the field's hint
    const char* loginReply;
    const char* userInfoReply;
    int toast;
    bool onScene;  // the checks of what was typed toast on the scene, the server's answers on the screen
  };
  // The first four rows have a login reply that would succeed, so only the screen's own checks can
  // stop them. The account is checked before the password: with both missing the toast is 50, and
  // 47 appears once an account is typed. The same status can lead to different toasts by call, as
  // 28 gives 33 from both calls, while a refusal gives 34 from the login and 33 from the user
  // info.
  const Case cases[] = {
      {"the hints untouched", nullptr, nullptr, kSignedIn, "{}", 50, true},
      {"an account emptied", "", nullptr, kSignedIn, "{}", 50, true},
      {"only an account typed", "ann@example.org", nullptr, kSignedIn, "{}", 47, true},
      {"a password emptied", "ann@example.org", "", kSignedIn, "{}", 47, true},
      {"no such user", "ann@example.org", "secret1", R"({"status":1})", "{}", 83, false},
      {"login token timed out", "ann@example.org", "secret1", R"({"status":27})", "{}", 30, false},
      {"login timed out", "ann@example.org", "secret1", R"({"status":28})", "{}", 33, false},
      {"login refused otherwise", "ann@example.org", "secret1", R"({"status":45})", "{}", 34, false},
      {"login answer no JSON", "ann@example.org", "secret1", "<html>", "{}", 34, false},
      {"user info token timed out", "ann@example.org", "secret1", kSignedIn, R"({"status":27})", 30, false},
      {"user info refused", "ann@example.org", "secret1", kSignedIn, R"({"status":40})", 33, false},
      {"user info timed out", "ann@example.org", "secret1", kSignedIn, R"({"status":28})", 33, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A server scripted anew for each row, so the request looked up below can't be one left from
    // an earlier row.
    menustest::ScriptedServer& server = scriptServer({{"login", c.loginReply}, {"get_user_info", c.userInfoReply}});
    LoginLayer* screen = showSignIn();
    ASSERT_NE(screen, nullptr);
    if (c.account != nullptr) typeInto(kFieldX, kAccountY, c.account);
    if (c.password != nullptr) typeInto(kFieldX, kPasswordY, c.password);
    tapSignInButton(kSignInButton);
    // The toast is searched for on the node that the row names, so one that appears on the wrong
    // node fails the row.
    engine::Node* toastHolder = c.onScene ? static_cast<engine::Node*>(m_scene) : screen;
    // Waits for either outcome, so a sign-in that wrongly succeeds ends the wait at once and is
    // caught by the checks below.
    ASSERT_TRUE(untilToastOrLoading(toastHolder));
    EXPECT_EQ(toastOn(toastHolder), text(c.toast));
    EXPECT_FALSE(showsLoading());
    EXPECT_EQ(m_scene->getChildByTag(tags::kSignInFromTitle), screen) << "the screen stays";
    EXPECT_EQ(screen->getChildByTag(LoginLayer::kWaitingTag), nullptr) << "the spinner went";
    if (c.onScene) {
      EXPECT_EQ(server.bodyOf("login"), "") << "nothing was sent";
    }
    // This holds even for the rows whose login succeeded and whose user info failed: the account
    // is stored only after both answers are good.
    EXPECT_EQ(UserRecord::account(), "");
    EXPECT_EQ(player()->getAccount(), "");
  }
}

TEST_F(SignInScreenTest, ASignInGoesToTheLoadingScreenAndKeepsTheTypedAccountForTheNextStart) {
  startServer();
  GameState* game = GameState::sharedGameState();
  // The account is registered through the game's own call first, so that the reference server
  // knows it when the screen signs in.
  ASSERT_EQ(waitFor([game](engine::Ref* t, GameState::ServerCallback cb) {
              return game->doRegister("ann@example.org", "secret1", t, cb);
            }),
            0);
  LoginLayer* screen = showSignIn();
  ASSERT_NE(screen, nullptr);
  typeInto(kFieldX, kAccountY, "ann@example.org");
  typeInto(kFieldX, kPasswordY, "secret1");
  tapSignInButton(kSignInButton);
  // Checked straight after the tap, before more frames can bring the server's answer and take the
  // spinner away.
  EXPECT_NE(screen->getChildByTag(LoginLayer::kWaitingTag), nullptr) << "the spinner holds the screen";
  ASSERT_TRUE(untilToastOrLoading(screen));
  ASSERT_TRUE(showsLoading()) << toastOn(screen);
  EXPECT_EQ(m_scene->getChildByTag(tags::kSignInFromTitle), nullptr);
  // The account has to reach both places: the record, which the next start reads, and the player
  // in memory.
  EXPECT_EQ(UserRecord::account(), "ann@example.org");
  EXPECT_EQ(UserRecord::password(), "secret1");
  EXPECT_EQ(player()->getAccount(), "ann@example.org");
  EXPECT_EQ(player()->getPassword(), "secret1");
  EXPECT_FALSE(player()->getPlayerId().empty());
}

TEST_F(SignInScreenTest, TheRecoveryDialogAnswersEveryStatusWithItsToastAndStays) {
  struct Case {
    const char* name;
    const char* reply;  // null: the reference server answers
    const char* email;
    int toast;
  };
  // The rows with a null reply go to the reference server, the others to a scripted one. Status 0
  // gives toast 84 like a refusal, so the dialog does not take it for a mail that was sent.
  const Case cases[] = {
      {"mail sent", nullptr, "ann@example.org", 97},
      {"not an address", nullptr, "not an address", 86},
      {"token timed out", R"({"status":27})", "ann@example.org", 30},
      {"timed out", R"({"status":28})", "ann@example.org", 33},
      {"a plain success is no answer the dialog knows", R"({"status":0})", "ann@example.org", 84},
      {"refused", R"({"status":45})", "ann@example.org", 84},
  };
  startServer();
  // scriptServer points the calls at its own port, so the reference server's port is kept here for
  // the rows that need it.
  const int referencePort = m_server->port();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.reply != nullptr) {
      scriptServer({{"do_recover_password", c.reply}});
    } else {
      ASSERT_TRUE(kob::ServerSettings::setPort(referencePort));
    }
    LoginLayer* screen = showSignIn();
    ASSERT_NE(screen, nullptr);
    tapSignInButton(kForgotButton);
    auto* dialog = dynamic_cast<FindPasswordLayer*>(screen->getChildByTag(LoginLayer::kRecoveryTag));
    ASSERT_NE(dialog, nullptr);
    // The dialog opens with its hint, text 85, and the touch inside typeInto clears it before the
    // address goes in.
    EXPECT_EQ(dialog->emailField()->getString(), text(85));
    typeInto(273.0f, 185.0f, c.email);
    EXPECT_EQ(dialog->emailField()->getString(), c.email);
    // The send button is found through the layout the game itself uses, entry 1 of section 25, so
    // the tap follows the button if the layout changes.
    const IniConf* buttons = GameInfo::shareGameInfo()->getLayout("ui_02.ini", "25");
    ASSERT_NE(buttons, nullptr);
    tapDesign(buttons[1].pos.x, buttons[1].pos.y);
    ASSERT_TRUE(framesUntil([&] { return !toastOn(dialog).empty(); }));
    EXPECT_EQ(toastOn(dialog), text(c.toast));
    EXPECT_EQ(screen->getChildByTag(LoginLayer::kRecoveryTag), dialog) << "the dialog stays";
  }
}

// Closes the dialog in both ways, by the back key and by its own button, and expects the menu of
// the screen to work again after each.
TEST_F(SignInScreenTest, TheRecoveryDialogHoldsTheScreensButtonsUntilItCloses) {
  LoginLayer* screen = showSignIn();
  ASSERT_NE(screen, nullptr);
  auto* menu = dynamic_cast<engine::Menu*>(screen->getChildByTag(LoginLayer::kMenuTag));
  ASSERT_NE(menu, nullptr);
  tapSignInButton(kForgotButton);
  auto* dialog = dynamic_cast<FindPasswordLayer*>(screen->getChildByTag(LoginLayer::kRecoveryTag));
  ASSERT_NE(dialog, nullptr);
  EXPECT_FALSE(menu->isEnabled());
  // The dialog takes the touches on the screen's fields beneath it.
  typeInto(kFieldX, kAccountY, "x");
  // Had the touch reached the field, the hint would have been emptied and replaced by "x".
  EXPECT_EQ(screen->accountField()->getString(), text(76));

  // The back key closes the dialog first, then leaves the screen.
  m_runner.backKey();
  // The key is acted on over a frame, so the checks wait for one.
  m_runner.frame();
  EXPECT_EQ(screen->getChildByTag(LoginLayer::kRecoveryTag), nullptr);
  EXPECT_TRUE(menu->isEnabled());
  EXPECT_EQ(m_scene->getChildByTag(tags::kSignInFromTitle), screen);

  tapSignInButton(kForgotButton);
  dialog = dynamic_cast<FindPasswordLayer*>(screen->getChildByTag(LoginLayer::kRecoveryTag));
  ASSERT_NE(dialog, nullptr);
  ASSERT_NE(dialog->closeButton(), nullptr);
  // Copied before the tap, because the tap takes the dialog and its button away.
  const engine::Point close = dialog->closeButton()->getPosition();
  m_runner.tap(close);
  m_runner.frame();
  EXPECT_EQ(screen->getChildByTag(LoginLayer::kRecoveryTag), nullptr);
  EXPECT_TRUE(menu->isEnabled());
}

TEST_F(SignInScreenTest, TheBackKeyAndCloseReturnToANewTitleScreen) {
  // Both ways out must end alike, so one body checks them; each pass starts from a newly shown
  // sign-in screen.
  for (bool backKey : {true, false}) {
    SCOPED_TRACE(backKey ? "back key" : "close");
    LoginLayer* screen = showSignIn();
    ASSERT_NE(screen, nullptr);
    if (backKey) {
      m_runner.backKey();
    } else {
      // Button 9 is the screen's close button.
      tapSignInButton(9);
    }
    m_runner.frame();
    EXPECT_EQ(m_scene->getChildByTag(tags::kSignInFromTitle), nullptr);
    // The title screen comes back under a tag of its own, and the cast makes sure that the node
    // found there really is one.
    EXPECT_NE(dynamic_cast<BeginLayer*>(m_scene->getChildByTag(tags::kTitleScreenAgain)), nullptr);
  }
}

}  // namespace
