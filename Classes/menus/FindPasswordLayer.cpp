/*
 * Takes an e-mail address, asks the server for a password reset and shows the answer as a toast. A
 * confirm press clears m_recoverPasswordState, starts the call and schedules a poll. The
 * completion puts a code into that atomic from its own thread, and the poll takes it out on the
 * main thread, where nodes may be touched. Closing the dialog hands the buttons back to the
 * sign-in screen.
 */
#include "menus/FindPasswordLayer.h"

#include "engine/Director.h"
#include "engine/Menu.h"
#include "engine/Touch.h"
#include "engine/TouchDispatcher.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "menus/LoginLayer.h"
#include "net/ErrorState.h"
#include "rules/GameState.h"
#include "toolkit/Music.h"
#include "toolkit/NodeTags.h"
#include "toolkit/TipsDialogLayer.h"
#include "widgets/TextFieldTTFWithCursor.h"

namespace {

constexpr int kChinese = 1;
constexpr int kFailed = ErrorState::kFailed;
constexpr int kMailSent = 19;
constexpr int kNotAnAddress = 20;
constexpr int kTokenTimedOut = ErrorState::kTokenTimedOut;
constexpr int kFieldZ = 10;
constexpr int kFieldFramePieces = 15;
constexpr int kEmailHint = 85;

const IniConf* pictures() { return GameInfo::shareGameInfo()->getLayout("ui_02.ini", "25"); }
const IniConf* captions() { return GameInfo::shareGameInfo()->getLayout("ui_wz.ini", "25"); }

/// The toast text of a recovery answer.
int answerText(int code) {
  // Answer codes and text keys are separate numberings: code 19 picks text 97 and code 20 picks
  // text 86. kFailed has no case of its own and ends at 84.
  switch (code) {
    case kMailSent:
      return 97;
    case kNotAnAddress:
      return 86;
    case kTokenTimedOut:
      return 30;
    case ErrorState::kTimedOut:
      return 33;
    default:
      return 84;
  }
}

}  // namespace

FindPasswordLayer* FindPasswordLayer::create() { return engine::create<FindPasswordLayer>(); }

FindPasswordLayer::~FindPasswordLayer() {
  // Gives back the reference taken in initSprites; the field is null if it was never made.
  if (m_emailField != nullptr) m_emailField->release();
}

bool FindPasswordLayer::init() {
  // Checked before the base init because initSprites and initMenu use both sections without a null
  // check.
  if (pictures() == nullptr || captions() == nullptr) {
    engine::log("recovery dialog: layout section ui_02.ini or ui_wz.ini \"25\" is missing");
    return false;
  }
  if (!BasicLayer::init()) return false;
  setBackground(pictures()[0].image.c_str(), pictures()[0].pos);
  // A dialog without its field is refused, since confirm and close both use the field unchecked.
  return m_emailField != nullptr;
}

void FindPasswordLayer::initSprites() {
  static const int kCaptions[] = {0, 1};
  static const int kFrame[] = {3, 4, 5};
  addSprites(captions(), kCaptions, 2);
  addTextFieldBackground(pictures(), kFrame, kFieldFramePieces);
  // Chinese gets the larger font, 20 against 18, in a box 250 wide instead of 270.
  const bool chinese = GameInfo::shareGameInfo()->getLanguage() == kChinese;
  m_emailField = TextFieldTTFWithCursor::textFieldWithWidthHeight(chinese ? 250.0f : 270.0f, 48.0f, "",
                                                                  chinese ? 20.0f : 18.0f,
                                                                  engine::TextHAlignment::Left);
  if (m_emailField == nullptr) return;
  m_emailField->retain();
  m_emailField->setPosition(engine::Point(273.0f, 185.0f));
  LoginLayer::styleField(m_emailField);
  m_emailField->setIsIsNeedToHideTTF(false);
  // The hint is ordinary field text, which is why touchBegan empties the field before typing
  // starts.
  m_emailField->setString(GameInfo::shareGameInfo()->getText(kEmailHint));
  addChild(m_emailField, kFieldZ);
}

void FindPasswordLayer::initMenu() {
  // Buttons and handlers pair by position. Close must stay second, because closeButton asks for
  // menu button 1.
  static const int kButtons[] = {1, 2};
  static const engine::MenuCallback kHandlers[] = {engine::memberCallback<&FindPasswordLayer::onConfirmClick>(),
                                                   engine::memberCallback<&FindPasswordLayer::onCloseClick>()};
  addMenuItem(pictures(), kButtons, kHandlers, 2);
}

void FindPasswordLayer::registerWithTouchDispatcher() {
  engine::Director::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, 0, true);
}

bool FindPasswordLayer::touchBegan(engine::Touch* touch) {
  if (m_emailField == nullptr) return true;
  if (m_emailField->isClickMe(convertTouchToNodeSpace(touch))) {
    m_emailField->setString("");
    m_emailField->attachWithIME();
  } else {
    m_emailField->detachWithIME();
  }
  return true;
}

void FindPasswordLayer::onConfirmClick(engine::Ref* /*sender*/) {
  Music::playClickMenuEffect();
  // One answer at a time: a second press while one is awaited sends nothing.
  if (isScheduled(engine::memberCallback<&FindPasswordLayer::onRecoverPasswordState>())) return;
  m_emailField->detachWithIME();
  // Cleared before the call starts: the completion may run before doRecoverPassword returns, and
  // clearing later would wipe out its answer.
  m_recoverPasswordState = ErrorState::kNoResult;
  if (!GameState::sharedGameState()->doRecoverPassword(
          m_emailField->getString(), this, engine::memberCallback<&FindPasswordLayer::onRecoverPasswordCallback>())) {
    // A call that did not start is reported by the poll like a failed answer, with text 84.
    m_recoverPasswordState = kFailed;
  }
  schedule<&FindPasswordLayer::onRecoverPasswordState>();
}

void FindPasswordLayer::onRecoverPasswordCallback(ErrorState* state) {
  const int code = state == nullptr ? kFailed : state->getErrorCode();
  // Keeps just the codes that answerText has a case for. Folding the rest into kFailed also stops
  // a stray kNoResult from keeping the poll waiting forever.
  const bool kept = code == kMailSent || code == kNotAnAddress || code == kTokenTimedOut || code == ErrorState::kTimedOut;
  m_recoverPasswordState = kept ? code : kFailed;
}

void FindPasswordLayer::onRecoverPasswordState(float /*dt*/) {
  // Reads and clears in one atomic step, so one answer gives one toast.
  const int result = m_recoverPasswordState.exchange(ErrorState::kNoResult);
  if (result == ErrorState::kNoResult) return;
  // Also makes confirm work again, as onConfirmClick refuses to send while this poll is scheduled.
  unschedule<&FindPasswordLayer::onRecoverPasswordState>();
  if (TipsDialogLayer* toast =
          TipsDialogLayer::create(GameInfo::shareGameInfo()->getText(answerText(result)), 1.0f, 30.0f,
                                  engine::Color3B(255, 255, 255), engine::Color4B(0, 0, 0, 255))) {
    addChild(toast, zorders::kToast);
  }
}

void FindPasswordLayer::onCloseClick(engine::Ref* /*sender*/) {
  Music::playClickMenuEffect();
  if (engine::Node* parent = getParent()) {
    // Undoes the lock that the sign-in screen put on its menu when it opened this dialog. It has
    // to happen while the dialog still has a parent to search.
    if (auto* menu = dynamic_cast<engine::Menu*>(parent->getChildByTag(LoginLayer::kMenuTag))) menu->setEnabled(true);
  }
  m_emailField->detachWithIME();
  removeFromParentAndCleanup(true);
}

// Goes through the close handler so that the sign-in menu is switched on again this way too.
void FindPasswordLayer::keyBackClicked() { onCloseClick(nullptr); }
