/*
 * Signs the player in with an account and password and moves on to the loading screen. Two server
 * calls follow each other, doLogin and then doGetUserInfo. Each stores its outcome in a state
 * member, and a scheduled poll takes it from there and decides the next step. The spinner under
 * kWaitingTag stays up across both calls; a failure removes it and shows a toast, with the fields
 * left as they are. m_platformSignIn tells the last step which credentials belong to the player.
 */
#include "menus/LoginLayer.h"

#include <initializer_list>
#include <utility>

#include "engine/Director.h"
#include "engine/LabelTTF.h"
#include "engine/Menu.h"
#include "engine/TextFieldTTF.h"
#include "engine/Touch.h"
#include "engine/TouchDispatcher.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "menus/BeginLayer.h"
#include "menus/FindPasswordLayer.h"
#include "menus/LoadingLayer.h"
#include "net/ErrorState.h"
#include "persist/PlayerState.h"
#include "persist/UserRecord.h"
#include "rules/GameState.h"
#include "social/CPlatformsCallback.h"
#include "toolkit/Music.h"
#include "toolkit/NodeTags.h"
#include "toolkit/TipsDialogLayer.h"
#include "toolkit/WaittingLayer.h"
#include "widgets/TextFieldTTFWithCursor.h"

namespace {

constexpr int kNoResult = ErrorState::kNoResult;
constexpr int kFailed = ErrorState::kFailed;
constexpr int kNoSuchUser = 1;
constexpr int kTokenTimedOut = ErrorState::kTokenTimedOut;
constexpr int kTimedOut = ErrorState::kTimedOut;

// These are getText keys, not server codes. The two hints also serve as markers: onLoginClick
// takes a field that still holds its hint as empty.
constexpr int kAccountMissingText = 50;
constexpr int kPasswordMissingText = 47;
constexpr int kNoSuchUserText = 83;
constexpr int kSessionText = 30;
constexpr int kNetworkText = 33;
constexpr int kSignInFailedText = 34;
constexpr int kAccountHint = 76;
constexpr int kPasswordHint = 77;

// Fields, spinner and recovery dialog share z 10, where the later child draws on top. The spinner
// and the dialog are added after the fields and so cover them.
constexpr int kMenuZ = 1;
constexpr int kFieldZ = 10;
constexpr int kWaitingZ = 10;
constexpr int kRecoveryZ = 10;
constexpr int kFieldFramePieces = 11;
constexpr float kFieldWidth = 190.0f;
constexpr float kFieldHeight = 48.0f;
constexpr float kFieldFontSize = 20.0f;
constexpr float kFieldX = 340.0f;
constexpr float kAccountFieldY = 245.0f;
constexpr float kPasswordFieldY = 170.0f;
// A login answer can lie unread for up to half a second.
constexpr float kLoginPollSeconds = 0.5f;

const IniConf* pictures() { return GameInfo::shareGameInfo()->getLayout("ui_02.ini", "23"); }
const IniConf* captions() { return GameInfo::shareGameInfo()->getLayout("ui_wz.ini", "23"); }

PlayerState* profile() { return GameState::sharedGameState()->getPlayerState(); }
std::string text(int key) { return GameInfo::shareGameInfo()->getText(key); }

}  // namespace

int LoginLayer::keptCode(const ErrorState* state, std::initializer_list<int> kept) {
  // A null state counts as a transport failure, which becomes kFailed unless the caller lists that
  // code.
  const int code = state == nullptr ? ErrorState::kTransportFailure : state->getErrorCode();
  for (int k : kept) {
    if (code == k) return code;
  }
  // Callers get back only codes they listed or kFailed. With {0, kTokenTimedOut}, code 1 comes
  // back as kFailed. This also keeps a stray kNoResult from leaving a poll waiting for good.
  return kFailed;
}

LoginLayer* LoginLayer::create() { return engine::create<LoginLayer>(); }

LoginLayer::~LoginLayer() {
  // The shared callback object outlives this screen and must not keep a pointer to it.
  CPlatformsCallback::sharedPlatformsCallback()->removeListener(this);
  // Returns the references taken in makeField. Either field may be null if init stopped early.
  if (m_accountField != nullptr) m_accountField->release();
  if (m_passwordField != nullptr) m_passwordField->release();
}

bool LoginLayer::init() {
  // Has to pass before the base init, because initSprites and initMenu use both sections
  // unchecked.
  if (pictures() == nullptr || captions() == nullptr) {
    engine::log("sign-in screen: layout section ui_02.ini or ui_wz.ini \"23\" is missing");
    return false;
  }
  if (!BasicLayer::init()) return false;
  setBackground(pictures()[0].image.c_str(), pictures()[0].pos);
  // Both fields are required: onLoginClick reads them without a null check.
  return m_accountField != nullptr && m_passwordField != nullptr;
}

void LoginLayer::initSprites() {
  // The counts passed below, 10 and 6, must match the lengths of these arrays.
  static const int kCaptions[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  static const int kPictures[] = {16, 17, 18, 19, 20, 21};
  static const int kAccountFrame[] = {10, 11, 12};
  static const int kPasswordFrame[] = {13, 14, 15};
  addSprites(captions(), kCaptions, 10);
  addSprites(pictures(), kPictures, 6);
  addTextFieldBackground(pictures(), kAccountFrame, kFieldFramePieces);
  addTextFieldBackground(pictures(), kPasswordFrame, kFieldFramePieces);

  m_accountField = makeField(kAccountFieldY);
  m_passwordField = makeField(kPasswordFieldY);
  if (m_accountField == nullptr || m_passwordField == nullptr) return;
  // Only a signed-up account (an e-mail) is worth showing; a guest's is the
  // game's own and means nothing to the player.
  const std::string account = UserRecord::account();
  if (account.find('@') != std::string::npos) {
    m_accountField->setString(account);
    // Switched on before the text is set, so the stored password does not appear in plain letters.
    // The hint in the other branch stays readable because the cipher is left off there.
    m_passwordField->setIsCipherEnabled(true);
    m_passwordField->setString(UserRecord::password());
  } else {
    m_accountField->setString(text(kAccountHint));
    m_passwordField->setString(text(kPasswordHint));
  }
}

// The recovery dialog styles its e-mail field with this too, so a change here shows on both
// screens.
void LoginLayer::styleField(TextFieldTTFWithCursor* field) {
  field->setFontColor(engine::Color3B(90, 40, 10));
  field->getLabel()->setVerticalAlignment(engine::TextVAlignment::Center);
  field->getField()->setVerticalAlignment(engine::TextVAlignment::Center);
}

TextFieldTTFWithCursor* LoginLayer::makeField(float y) {
  TextFieldTTFWithCursor* field =
      TextFieldTTFWithCursor::textFieldWithWidthHeight(kFieldWidth, kFieldHeight, "", kFieldFontSize,
                                                       engine::TextHAlignment::Left);
  if (field == nullptr) return nullptr;
  field->setPosition(engine::Point(kFieldX, y));
  styleField(field);
  field->setIsIsNeedToHideTTF(false);
  addChild(field, kFieldZ);
  // The member keeps a reference of its own beside the parent's, and the destructor releases it.
  field->retain();
  return field;
}

void LoginLayer::initMenu() {
  // Platform buttons 3..8 carry the platform ids as their tags.
  static const int kButtons[] = {1, 2, 9, 3, 4, 5, 6, 7, 8};
  // Id i belongs to the button at position 3 + i in kButtons. Position 5, for example, is layout
  // entry 5 and gets id 5, while position 6 is entry 6 and gets id 2. The six buttons share one
  // handler, so the tag is what sets them apart.
  static const int kPlatformIds[] = {0, 1, 5, 2, 6, 4};
  static const engine::MenuCallback kHandlers[] = {
      engine::memberCallback<&LoginLayer::onRecoverPasswordClick>(),
      engine::memberCallback<&LoginLayer::onLoginClick>(),
      engine::memberCallback<&LoginLayer::onCloseClick>(),
      engine::memberCallback<&LoginLayer::onDomainLoginClick>(),
      engine::memberCallback<&LoginLayer::onDomainLoginClick>(),
      engine::memberCallback<&LoginLayer::onDomainLoginClick>(),
      engine::memberCallback<&LoginLayer::onDomainLoginClick>(),
      engine::memberCallback<&LoginLayer::onDomainLoginClick>(),
      engine::memberCallback<&LoginLayer::onDomainLoginClick>(),
  };
  addMenuItem(pictures(), kButtons, kHandlers, 9);
  engine::Node* menu = getChildByTag(tags::kScreenMenu);
  if (menu == nullptr) return;
  for (int i = 0; i < 6; ++i) {
    if (engine::MenuItem* button = menuButton(3 + i)) button->setTag(kPlatformIds[i]);
  }
  // The recovery dialog finds the screen's menu by the sign-in screen's own
  // tag, under the fields.
  menu->retain();
  // The menu has no parent between these two steps, and the retain above keeps it alive. Passing
  // false leaves its running state alone, as it goes straight back in.
  removeChild(menu, false);
  addChild(menu, kMenuZ, kMenuTag);
  menu->release();
}

// Looks under kMenuTag, where initMenu moved the menu. The close button is the third child because
// its layout entry, 9, stands third in kButtons; reordering that array breaks this lookup.
engine::MenuItem* LoginLayer::closeButton() {
  engine::Node* menu = getChildByTag(kMenuTag);
  if (menu == nullptr || menu->getChildrenCount() < 3) return nullptr;
  return dynamic_cast<engine::MenuItem*>(menu->getChildren()[2]);
}

void LoginLayer::registerWithTouchDispatcher() {
  engine::Director::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, 0, true);
}

bool LoginLayer::touchBegan(engine::Touch* touch) {
  const engine::Point at = convertTouchToNodeSpace(touch);
  const bool onAccount = m_accountField != nullptr && m_accountField->isClickMe(at);
  const bool onPassword = m_passwordField != nullptr && m_passwordField->isClickMe(at);
  // The keyboard leaves the other field before it opens on the touched one.
  if (m_accountField != nullptr && !onAccount) m_accountField->detachWithIME();
  if (m_passwordField != nullptr && !onPassword) m_passwordField->detachWithIME();
  if (onAccount) {
    // A touch empties the field whatever it held, hint or earlier input, so typing starts afresh.
    m_accountField->setString("");
    m_accountField->attachWithIME();
  }
  if (onPassword) {
    // Until this touch the field may have shown its hint in plain letters; what is typed from now
    // on is hidden.
    m_passwordField->setIsCipherEnabled(true);
    m_passwordField->setString("");
    m_passwordField->attachWithIME();
  }
  // Claims the touch even when it hits neither field.
  return true;
}

void LoginLayer::showToast(engine::Node* on, int key) {
  if (on == nullptr) return;
  if (TipsDialogLayer* toast = TipsDialogLayer::create(text(key), 1.0f, 30.0f, engine::Color3B(255, 255, 255),
                                                       engine::Color4B(0, 0, 0, 255))) {
    on->addChild(toast, zorders::kToast);
  }
}

void LoginLayer::removeWaiting() { removeChildByTag(kWaitingTag); }

void LoginLayer::onLoginClick(engine::Ref* /*sender*/) {
  Music::playClickMenuEffect();
  const std::string account = m_accountField->getString();
  const std::string password = m_passwordField->getString();
  // The hint is ordinary field text, so comparing with it is the way to spot an untouched field.
  if (account.empty() || account == text(kAccountHint)) {
    showToast(getParent(), kAccountMissingText);
    return;
  }
  if (password.empty() || password == text(kPasswordHint)) {
    showToast(getParent(), kPasswordMissingText);
    return;
  }
  // A platform sign-in that reached the server finishes first.
  if (isScheduled(engine::memberCallback<&LoginLayer::onDomainLoginState>()) ||
      isScheduled(engine::memberCallback<&LoginLayer::onGetUserInfoState>())) {
    return;
  }
  // The user-info poll serves both ways of signing in, so the test above also turns away a press
  // while a password sign-in is fetching its user info.
  stopPlatformSignIn();
  m_accountField->detachWithIME();
  m_passwordField->detachWithIME();
  // Copied now because the fields may change while the calls run, and the pair that is stored at
  // the end must be the one that was sent.
  m_typedAccount = account;
  m_typedPassword = password;
  m_platformSignIn = false;
  // A spinner that is already up is kept instead of adding a second one.
  if (getChildByTag(kWaitingTag) == nullptr) {
    if (WaittingLayer* waiting = WaittingLayer::create()) addChild(waiting, kWaitingZ, kWaitingTag);
  }
  // Cleared before the call starts, or an early completion could be wiped out.
  m_gameLoginState = kNoResult;
  // A call that cannot start sends no completion: its failure is taken at once.
  if (!GameState::sharedGameState()->doLogin(account, password, this,
                                             engine::memberCallback<&LoginLayer::onGameLoginCallback>())) {
    m_gameLoginState = kFailed;
  }
  schedule<&LoginLayer::onGameLoginState>(kLoginPollSeconds);
}

void LoginLayer::onGameLoginCallback(ErrorState* state) {
  // This list mirrors the cases in onGameLoginState. A new case there stays unreachable until its
  // code is added here.
  m_gameLoginState = keptCode(state, {0, kNoSuchUser, kTokenTimedOut, kTimedOut});
}

void LoginLayer::onGameLoginState(float /*dt*/) {
  // Takes the code and clears it in one step, so each answer is handled once.
  const int result = m_gameLoginState.exchange(kNoResult);
  if (result == kNoResult) return;
  unschedule<&LoginLayer::onGameLoginState>();
  if (result == 0) {
    // The spinner stays up here, since the second call follows at once; onGetUserInfoState takes
    // it down.
    startUserInfo();
    return;
  }
  removeWaiting();
  switch (result) {
    case kNoSuchUser:
      showToast(this, kNoSuchUserText);
      break;
    case kTokenTimedOut:
      showToast(this, kSessionText);
      break;
    case kTimedOut:
      showToast(this, kNetworkText);
      break;
    // kFailed ends here, and with it each code that keptCode did not pass through.
    default:
      showToast(this, kSignInFailedText);
      break;
  }
}

void LoginLayer::startUserInfo() {
  // Same order as in onLoginClick: clear the state, start the call, then poll. A call that cannot
  // start is stored as a failure for the poll to find.
  m_getUserInfoState = kNoResult;
  if (!GameState::sharedGameState()->doGetUserInfo(profile()->getPlayerId(), this,
                                                   engine::memberCallback<&LoginLayer::onGetUserInfoCallback>())) {
    m_getUserInfoState = kFailed;
  }
  schedule<&LoginLayer::onGetUserInfoState>();
}

void LoginLayer::onGetUserInfoCallback(ErrorState* state) {
  // A timeout is not kept apart here. It arrives as kFailed, and the poll shows the network text
  // for it.
  m_getUserInfoState = keptCode(state, {0, kTokenTimedOut});
}

void LoginLayer::onGetUserInfoState(float /*dt*/) {
  const int result = m_getUserInfoState.exchange(kNoResult);
  if (result == kNoResult) return;
  unschedule<&LoginLayer::onGetUserInfoState>();
  // Both outcomes end the wait, so the spinner goes before the result is looked at.
  removeWaiting();
  if (result != 0) {
    showToast(this, result == kTokenTimedOut ? kSessionText : kNetworkText);
    return;
  }
  PlayerState* player = profile();
  if (m_platformSignIn) {
    // The domain-login reply stored the platform account's own credentials;
    // the fields may still show their hints and must not replace them.
    player->setAccount(UserRecord::account());
    player->setPassword(UserRecord::password());
  } else {
    // Uses the copies made at the press, not what the fields hold now.
    player->setAccount(m_typedAccount);
    player->setPassword(m_typedPassword);
    // Failing to store the pair is only logged: the player is signed in for this session and goes
    // on.
    if (!UserRecord::setCredentials(m_typedAccount, m_typedPassword)) {
      engine::log("sign-in screen: the account could not be stored for the next start");
    }
  }
  // Replacing the layer can drop the last reference to this screen while its own method is still
  // running. The extra reference holds it until the call returns.
  retain();
  replaceLayer(LoadingLayer::create(), tags::kLoadingScreen);
  release();
}

void LoginLayer::onRecoverPasswordClick(engine::Ref* /*sender*/) {
  Music::playClickMenuEffect();
  // One dialog at a time, since the dialog and the back key are both handled through this tag.
  if (getChildByTag(kRecoveryTag) != nullptr) return;
  // The buttons stay off while the dialog is up; its close handler finds this menu by kMenuTag and
  // turns them on again.
  if (auto* menu = dynamic_cast<engine::Menu*>(getChildByTag(kMenuTag))) menu->setEnabled(false);
  if (m_accountField != nullptr) m_accountField->detachWithIME();
  if (m_passwordField != nullptr) m_passwordField->detachWithIME();
  if (FindPasswordLayer* dialog = FindPasswordLayer::create()) addChild(dialog, kRecoveryZ, kRecoveryTag);
}

void LoginLayer::onCloseClick(engine::Ref* /*sender*/) {
  Music::playClickMenuEffect();
  // Leaves without storing anything, so edits made in the fields are lost.
  replaceLayer(BeginLayer::create(), tags::kTitleScreenAgain);
}

void LoginLayer::keyBackClicked() {
  // The recovery dialog takes this back key itself.
  if (getChildByTag(kRecoveryTag) != nullptr) return;
  // While a sign-in runs the spinner holds the screen.
  if (getChildByTag(kWaitingTag) != nullptr) return;
  Music::playClickMenuEffect();
  // Reached only with neither dialog nor spinner up, and then it does the same as the close
  // button.
  replaceLayer(BeginLayer::create(), tags::kTitleScreenAgain);
}
