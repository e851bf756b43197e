/*
 * Builds the title screen, with its drifting clouds and walking villagers, and takes the player on
 * to the sign-in layer or into the game. The begin button puts a spinner on the scene and runs
 * game init, login and user info in turn; a stored account skips the first. Each completion
 * callback only stores an outcome, and a scheduled poll takes it and starts the next step. The
 * loading screen opens whether the sign-in succeeds or fails, and while the spinner stands the
 * back key does not open the quit dialog.
 */
#include "menus/BeginLayer.h"

#include <string>

#include "engine/ActionInstant.h"
#include "engine/ActionMove.h"
#include "engine/CallFunc.h"
#include "engine/DelayTime.h"
#include "engine/LabelTTF.h"
#include "engine/Repeat.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "game/GameAnimation.h"
#include "menus/ExitLayer.h"
#include "menus/LoadingLayer.h"
#include "menus/LoginLayer.h"
#include "net/ErrorState.h"
#include "net/SignInSteps.h"
#include "rules/GameState.h"
#include "toolkit/LayoutManager.h"
#include "toolkit/Music.h"
#include "toolkit/NodeTags.h"
#include "toolkit/WaittingLayer.h"

namespace {

constexpr int kChinese = 1;
constexpr int kQuitDialogTag = 102;
constexpr int kQuitDialogZ = 10;
constexpr int kWaitingZ = 10;
constexpr int kPictureZ = 10;
constexpr int kNoticeZ = 1;
constexpr int kCloudZ = 2;
constexpr int kPersonZ = 3;
constexpr int kNoticeText = 17;
constexpr int kFailed = ErrorState::kFailed;
constexpr float kUserInfoPollSeconds = 0.1f;
constexpr float kWalkFrameSeconds = 0.1f;
const engine::Size kNoticeBox(700.0f, 70.0f);

engine::Point mapped(float x, float y) { return LayoutManager::sharedLayoutManager()->toRealPosition(x, y); }

const IniConf* buttons() { return GameInfo::shareGameInfo()->getLayout("ui_02.ini", "21"); }
const IniConf* captions() { return GameInfo::shareGameInfo()->getLayout("ui_wz.ini", "21"); }

// A missing state counts as a failure too, so the poll waiting for this outcome can end.
int outcome(const ErrorState* state) {
  return state != nullptr && state->getErrorCode() == ErrorState::kSuccess ? 0 : kFailed;
}

/// One walking villager: its row (and tag), animation, start delay, the
/// seconds of one crossing and of the rest at each end.
struct Walker {
  const char* firstFrame;
  int row;
  int animation;
  float startDelay;
  float crossing;
  float rest;
};

// The rows must differ, because a row is also the sprite's tag and walkerOnRow stops at the first
// match. A round is two crossings and two rests: 2 * (5.0 + 2.5) = 15 seconds for the first
// walker, 14 for the second and 15 for the others.
constexpr Walker kWalkers[] = {
    {"login_01_1.png", 193, 1, 0.0f, 5.0f, 2.5f}, {"login_03_0.png", 195, 2, 0.5f, 4.0f, 3.0f},
    {"login_04_0.png", 202, 3, 1.5f, 3.8f, 3.7f}, {"login_05_0.png", 185, 4, 1.8f, 3.8f, 3.7f},
    {"login_06_0.png", 194, 5, 2.1f, 3.8f, 3.7f},
};

const Walker* walkerOnRow(int row) {
  for (const Walker& walker : kWalkers) {
    if (walker.row == row) return &walker;
  }
  return nullptr;
}

void addPicture(engine::Node* parent, const char* file, const engine::Point& anchor, const engine::Point& at) {
  engine::Sprite* picture = engine::Sprite::create(file);
  if (picture == nullptr) {
    engine::log("title screen: picture %s is missing", file);
    return;
  }
  picture->setAnchorPoint(anchor);
  picture->setPosition(at);
  parent->addChild(picture, kPictureZ);
}

}  // namespace

BeginLayer* BeginLayer::create() { return engine::create<BeginLayer>(); }

bool BeginLayer::init() {
  // initSprites and initMenu use these sections without a test of their own, so both are checked
  // before the base class's init, and a missing one makes init fail.
  if (buttons() == nullptr || captions() == nullptr) {
    engine::log("title screen: layout section ui_02.ini or ui_wz.ini \"21\" is missing");
    return false;
  }
  return BasicLayer::init();
}

void BeginLayer::initSprites() {
  static const int kCaptions[] = {0, 1};
  addSprites(captions(), kCaptions, 2);
  // This picture hangs by its lower left corner at x 0 and the next by its lower right corner at x
  // 800, so each meets its side of the layout whatever its width.
  addPicture(this, "bg02_left.jpg", engine::Point(0.0f, 0.0f), mapped(0.0f, 1.0f));
  addPicture(this, "bg02_right.jpg", engine::Point(1.0f, 0.0f), mapped(800.0f, 1.0f));
  const bool chinese = GameInfo::shareGameInfo()->getLanguage() == kChinese;
  if (engine::LabelTTF* notice = engine::LabelTTF::create(GameInfo::shareGameInfo()->getText(kNoticeText), "",
                                                          chinese ? 25.0f : 20.0f, kNoticeBox,
                                                          engine::TextHAlignment::Center,
                                                          engine::TextVAlignment::Bottom)) {
    notice->setColor(engine::Color3B(255, 255, 255));
    notice->setPosition(chinese ? mapped(400.0f, 65.0f) : mapped(400.0f, 60.0f));
    addChild(notice, kNoticeZ);
  }
  addPicture(this, chinese ? "title_c.png" : "title_e.png", engine::Point(0.5f, 0.5f), mapped(400.0f, 404.0f));
  showCloud();
  showPerson();
}

void BeginLayer::initMenu() {
  // Matched by position: button entry 0 gets the login handler and entry 1 the begin handler.
  static const int kButtons[] = {0, 1};
  static const engine::MenuCallback kHandlers[] = {engine::memberCallback<&BeginLayer::onLoginClick>(),
                                                   engine::memberCallback<&BeginLayer::onBeginClick>()};
  addMenuItem(buttons(), kButtons, kHandlers, 2);
}

void BeginLayer::showCloud() {
  // Each way takes 350 seconds plus a random whole number below 10. Only the first cloud's way out
  // uses r1, so the second and third clouds share their timing and turn together.
  const float r1 = static_cast<float>(engine::nextCosmeticRandom() % 10);
  const float r2 = static_cast<float>(engine::nextCosmeticRandom() % 10);
  struct Cloud {
    float x, y, scale;
    bool flipped;
    float toX, there, back;
  };
  const Cloud clouds[] = {
      {100.0f, 420.0f, 1.0f, false, 350.0f, 350.0f + r1, 350.0f + r2},
      {270.0f, 350.0f, 0.8f, false, 500.0f, 350.0f + r2, 350.0f + r2},
      {420.0f, 390.0f, 0.6f, true, 570.0f, 350.0f + r2, 350.0f + r2},
  };
  for (const Cloud& c : clouds) {
    engine::Sprite* cloud = engine::Sprite::createWithSpriteFrameName("login_07.png");
    // The clouds share this one frame, so if it is missing there is no use in trying the next
    // cloud.
    if (cloud == nullptr) return;
    cloud->setPosition(mapped(c.x, c.y));
    cloud->setScale(c.scale);
    cloud->setFlipX(c.flipped);
    cloud->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::MoveTo::create(c.there, engine::Point(c.toX, c.y)),
                                  engine::MoveTo::create(c.back, engine::Point(c.x, c.y))})));
    addChild(cloud, kCloudZ);
  }
}

void BeginLayer::showPerson() {
  GameAnimation* animations = GameAnimation::ShareGameAnimation();
  for (const Walker& walker : kWalkers) {
    engine::Sprite* person = engine::Sprite::createWithSpriteFrameName(walker.firstFrame);
    if (person == nullptr) continue;
    person->setPosition(mapped(850.0f, static_cast<float>(walker.row)));
    // callFunction finds the walker by this tag, so it has to be set before the delayed call runs.
    person->setTag(walker.row);
    if (FrameList* frames = animations == nullptr ? nullptr : animations->getBeginAnimation(walker.animation)) {
      person->runAction(engine::RepeatForever::create(frames->animate(kWalkFrameSeconds)));
    }
    // Runs beside the frame animation: after the start delay it calls callFunction, which starts
    // the endless walk. The callback holds bare pointers to the layer and the sprite, so the
    // sprite must stay a child of this layer.
    person->runAction(engine::Sequence::create(
        {engine::DelayTime::create(walker.startDelay),
         engine::CallFunc::create([this, person] { callFunction(person); })}));
    addChild(person, kPersonZ);
  }
  engine::Sprite* waver = engine::Sprite::createWithSpriteFrameName("login_02_1.png");
  if (waver == nullptr) return;
  waver->setPosition(mapped(460.0f, 315.0f));
  if (FrameList* frames = animations == nullptr ? nullptr : animations->getBeginAnimation(6)) {
    // This figure stays in place: it has no walker entry, and it pauses for 2 seconds before each
    // run of animation 6.
    waver->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::DelayTime::create(2.0f), frames->animate(1.0f)})));
  }
  addChild(waver, kPersonZ);
}

void BeginLayer::callFunction(engine::Node* person) {
  const Walker* walker = walkerOnRow(person->getTag());
  if (walker == nullptr) return;
  const float y = static_cast<float>(walker->row);
  // The walk goes from x 850 to -100 and back, so the turns fall outside the 800-wide layout. The
  // first walker covers 950 units in 5 seconds, or 190 a second. The last flip undoes the first;
  // without it the second round would go left mirrored.
  person->runAction(engine::RepeatForever::create(engine::Sequence::create({
      engine::MoveTo::create(walker->crossing, mapped(-100.0f, y)),
      engine::DelayTime::create(walker->rest),
      engine::FlipX::create(true),
      engine::MoveTo::create(walker->crossing, mapped(850.0f, y)),
      engine::DelayTime::create(walker->rest),
      engine::FlipX::create(false),
  })));
}

void BeginLayer::keyBackClicked() {
  Music::playClickMenuEffect();
  engine::Node* scene = getParent();
  // While the sign-in runs, the spinner holds the screen.
  if (scene != nullptr && scene->getChildByTag(tags::kWaitingOnTitle) != nullptr) return;
  // A second press closes the dialog again instead of stacking another on top.
  if (getChildByTag(kQuitDialogTag) != nullptr) {
    removeChildByTag(kQuitDialogTag);
    return;
  }
  if (ExitLayer* dialog = ExitLayer::create()) addChild(dialog, kQuitDialogZ, kQuitDialogTag);
}

void BeginLayer::onLoginClick(engine::Ref* /*sender*/) {
  Music::playClickMenuEffect();
  replaceLayer(LoginLayer::create(), tags::kSignInFromTitle);
}

void BeginLayer::onBeginClick(engine::Ref* /*sender*/) {
  Music::playClickMenuEffect();
  engine::Node* scene = getParent();
  if (scene == nullptr) return;
  // The spinner hangs on the scene, not on this layer: keyBackClicked looks for it there and
  // goToLoading takes it down there. A second press while it stands adds no other.
  if (scene->getChildByTag(tags::kWaitingOnTitle) == nullptr) {
    if (WaittingLayer* waiting = WaittingLayer::create()) scene->addChild(waiting, kWaitingZ, tags::kWaitingOnTitle);
  }
  if (SignInSteps::takeStoredAccount()) {
    startLogin();
    return;
  }
  SignInSteps::startGameInit(this, engine::memberCallback<&BeginLayer::onGameInitCallback>(), m_gameInitState,
                             kFailed);
  schedule(engine::memberCallback<&BeginLayer::onGameInitState>());
}

void BeginLayer::startLogin() {
  SignInSteps::startLogin(this, engine::memberCallback<&BeginLayer::onLoginCallback>(), m_loginState, kFailed);
  schedule(engine::memberCallback<&BeginLayer::onLoginState>());
}

void BeginLayer::onGameInitCallback(ErrorState* state) { m_gameInitState = outcome(state); }
void BeginLayer::onLoginCallback(ErrorState* state) { m_loginState = outcome(state); }
void BeginLayer::onGetUserInfoCallback(ErrorState* state) { m_getUserInfoState = outcome(state); }

void BeginLayer::onGameInitState(float /*dt*/) {
  // Taking the outcome resets it to kNoResult, and the poll is unscheduled before the next step,
  // so one answer moves the sign-in on by one step.
  const int result = m_gameInitState.exchange(ErrorState::kNoResult);
  if (result == ErrorState::kNoResult) return;
  unschedule(engine::memberCallback<&BeginLayer::onGameInitState>());
  if (result == 0) {
    startLogin();
    return;
  }
  goToLoading();
}

void BeginLayer::onLoginState(float /*dt*/) {
  const int result = m_loginState.exchange(ErrorState::kNoResult);
  if (result == ErrorState::kNoResult) return;
  unschedule(engine::memberCallback<&BeginLayer::onLoginState>());
  if (result == 0) {
    SignInSteps::startGetUserInfo(this, engine::memberCallback<&BeginLayer::onGetUserInfoCallback>(),
                                  m_getUserInfoState, kFailed);
    schedule(engine::memberCallback<&BeginLayer::onGetUserInfoState>(), kUserInfoPollSeconds);
    return;
  }
  SignInSteps::forgetCredentials();
  goToLoading();
}

void BeginLayer::onGetUserInfoState(float /*dt*/) {
  const int result = m_getUserInfoState.exchange(ErrorState::kNoResult);
  if (result == ErrorState::kNoResult) return;
  unschedule(engine::memberCallback<&BeginLayer::onGetUserInfoState>());
  if (result == 0) {
    // The next start signs in with the same account and skips game init.
    SignInSteps::storeCredentials("title screen");
  } else {
    SignInSteps::forgetSignIn();
  }
  goToLoading();
}

void BeginLayer::goToLoading() {
  engine::Node* scene = getParent();
  if (scene == nullptr) return;
  scene->removeChildByTag(tags::kWaitingOnTitle);
  // The extra reference keeps this layer alive until replaceLayer has returned, even if the swap
  // drops the scene's hold on it. release() may then free the layer, so nothing may touch a member
  // afterwards; the polls call this function as their last step for that reason.
  retain();
  replaceLayer(LoadingLayer::create(), tags::kLoadingScreen);
  release();
}
