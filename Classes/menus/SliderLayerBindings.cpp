// The account panel's social-platform rows: binding (platform sign-in, the
// platform's "me", the avatar saved, the server told), unbinding, and the
// bindings the server already has, shown with their avatars.
#include <cstdio>
#include <string>

#include "engine/LabelTTF.h"
#include "engine/MenuItem.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "menus/AccountPlatformCalls.h"
#include "menus/SliderLayer.h"
#include "menus/SliderLayerParts.h"
#include "net/ErrorState.h"
#include "persist/PlayerState.h"
#include "rules/GameState.h"
#include "toolkit/Music.h"

using namespace sliderparts;

namespace {

// Runs the platform rows as small state machines driven by polls. A binding goes through sign-in,
// the platform's user, the saved picture and the server call; each poll starts the next stage, and
// a failure at any of them ends in endBinding. Existing bindings are shown at once and their
// avatars are fetched one at a time from a queue. Both paths share m_savePictureStep, so the queue
// pauses while m_bindingPlatform is 0 or more and endBinding sets it going again. In the step
// fields 0 means no answer yet, 1 success and 2 failure.
constexpr const char* kRowDomains[SliderLayer::kRows] = {"fb", "weibo", "kaixin", "renren", "mixi", "me2day"};

PlayerState* profile() { return GameState::sharedGameState()->getPlayerState(); }

}  // namespace

// The inverse of kRowPlatforms, which lists the ids by row: platform 5 stands at index 2 there and
// gives row 2 here. A change to the row order must be made in both, and in kRowDomains too.
int SliderLayer::convertPlatformToPosition(int id) {
  switch (id) {
    case 1: return 1;
    case 2: return 3;
    case 3: return 0;
    case 4: return 5;
    case 5: return 2;
    case 6: return 4;
    default: return 0;
  }
}

// Takes a row, not a platform id, so callers convert first: platform 2 gives row 3 and "renren". A
// row outside the table gives an empty name.
const char* SliderLayer::domainNameOfRow(int row) { return row >= 0 && row < kRows ? kRowDomains[row] : ""; }

std::string SliderLayer::avatarPath(int id) {
  char name[32];
  std::snprintf(name, sizeof name, "sns%d.png", id);
  return engine::FileUtils::getWritablePath() + name;
}

// Bind and unbind buttons are children of the menu, while name labels, marks and avatars are
// children of the panel, hence the two ways of looking up a row's parts. Callers must test for
// null.
engine::Node* SliderLayer::rowButton(int tag) const {
  engine::Node* buttons = menu();
  return buttons == nullptr ? nullptr : buttons->getChildByTag(tag);
}

// Finds the row's parts by tag base plus id: for platform 5 the label is 35, the bind button 5,
// the unbind button 15 and the mark 25. A part that is not found is skipped and the others still
// change.
void SliderLayer::showBound(int id, const std::string& name, const std::string& uid) {
  if (auto* label = dynamic_cast<engine::LabelTTF*>(getChildByTag(kNameTag + id))) {
    label->setString(name + "(" + uid + ")");
  }
  if (engine::Node* bind = rowButton(kBindTag + id)) bind->setVisible(false);
  if (engine::Node* unbind = rowButton(kUnbindTag + id)) unbind->setVisible(true);
  if (auto* mark = dynamic_cast<engine::Sprite*>(getChildByTag(kMarkTag + id))) {
    if (engine::SpriteFrame* frame = engine::SpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(kBoundMark)) {
      mark->setDisplayFrame(frame);
    }
  }
}

// Undoes both showBound and showAvatar, so the row is ready for a new binding.
void SliderLayer::showUnbound(int id) {
  removeChildByTag(kAvatarTag + id);
  if (auto* label = dynamic_cast<engine::LabelTTF*>(getChildByTag(kNameTag + id))) label->setString("");
  if (engine::Node* bind = rowButton(kBindTag + id)) bind->setVisible(true);
  if (engine::Node* unbind = rowButton(kUnbindTag + id)) unbind->setVisible(false);
  if (auto* mark = dynamic_cast<engine::Sprite*>(getChildByTag(kMarkTag + id))) {
    if (engine::SpriteFrame* frame =
            engine::SpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(kUnboundMark)) {
      mark->setDisplayFrame(frame);
    }
  }
}

// The old avatar goes first, so a repeated call replaces the picture instead of stacking a second
// one under the same tag. If the file cannot be loaded, the row stays without an avatar.
void SliderLayer::showAvatar(int id) {
  removeChildByTag(kAvatarTag + id);
  const std::string path = avatarPath(id);
  engine::Sprite* avatar = engine::Sprite::create(path);
  if (avatar == nullptr) {
    engine::log("account panel: the avatar of platform %d could not be shown", id);
    return;
  }
  const engine::Size size = avatar->getContentSize();
  // Each axis is scaled on its own, so a picture that is not square is stretched into the square:
  // one of 100 by 50 gets twice the factor in height. The test keeps a zero size out of the
  // division.
  if (size.width > 0.0f && size.height > 0.0f) {
    avatar->setScaleX(kAvatarSize / size.width);
    avatar->setScaleY(kAvatarSize / size.height);
  }
  avatar->setPosition(mapped(buttons()[avatarEntry(convertPlatformToPosition(id))].pos));
  addChild(avatar, kAvatarZ, kAvatarTag + id);
}

// Binding.

void SliderLayer::onBindClick(engine::Ref* sender) {
  Music::playClickMenuEffect();
  auto* button = dynamic_cast<engine::Node*>(sender);
  // One binding runs at a time, because the steps and the platform user's data are held in single
  // members; further clicks are ignored until endBinding sets -1.
  if (button == nullptr || m_bindingPlatform >= 0) return;
  // kBindTag is 0, so the button's tag is already the platform id.
  m_bindingPlatform = button->getTag();
  m_platformLoginStep = 0;
  m_getMeStep = 0;
  m_savePictureStep = 0;
  if (!AccountPlatformCalls::current().login(m_bindingPlatform, this)) {
    bindingFailed();
    return;
  }
  schedule(engine::memberCallback<&SliderLayer::onLoginPlatformState>(), kPollSeconds);
}

void SliderLayer::kobLogin(int platform) {
  if (platform == m_bindingPlatform) m_platformLoginStep = 1;
}

void SliderLayer::kobLoginError(int platform) {
  // An unusable "me" answer comes as a sign-in failure too.
  if (platform == m_bindingPlatform) m_platformLoginStep = 2;
}

void SliderLayer::kobGetMe(int platform, const Person& me) {
  if (platform != m_bindingPlatform) {
    engine::log("account panel: a platform user of platform %d, not the one being bound", platform);
    return;
  }
  // Kept for the later stages: the face address for the picture download, and all four values for
  // the server call and the profile.
  m_platformName = me.name;
  m_platformUid = me.uid;
  m_platformFace = me.face;
  m_platform = platform;
  m_getMeStep = 1;
}

void SliderLayer::kobGetMeError(int platform, bool /*flag*/) {
  if (platform == m_bindingPlatform) m_getMeStep = 2;
}

void SliderLayer::savePictureSucceed(const char* /*path*/) {
  // The picture is where the panel asked for it; the path is not taken from outside.
  m_savePictureStep = 1;
}

void SliderLayer::savePictureFailed(int /*errorCode*/) { m_savePictureStep = 2; }

// Can be called from any stage before the server call, so it stops all three polls without asking
// which one runs. The server stage has its own failure branch in onBindSnsState.
void SliderLayer::bindingFailed() {
  unschedule(engine::memberCallback<&SliderLayer::onLoginPlatformState>());
  unschedule(engine::memberCallback<&SliderLayer::onGetMeState>());
  unschedule(engine::memberCallback<&SliderLayer::onSavePictureState>());
  removeSpinner();
  toast(kBindFailedText);
  endBinding();
}

void SliderLayer::endBinding() {
  // Must be cleared before updateHeadImage below, whose loop does nothing while a binding is under
  // way.
  m_bindingPlatform = -1;
  m_platformLoginStep = 0;
  m_getMeStep = 0;
  m_savePictureStep = 0;
  // The avatar downloads waited while the binding used the picture step.
  if (!m_avatarQueue.empty()) updateHeadImage();
}

void SliderLayer::onLoginPlatformState(float /*dt*/) {
  const int step = m_platformLoginStep;
  if (step == 0) return;
  m_platformLoginStep = 0;
  unschedule(engine::memberCallback<&SliderLayer::onLoginPlatformState>());
  if (step != 1) {
    bindingFailed();
    return;
  }
  // The platform's user may already have arrived by now; m_getMeStep is left as it is, so the next
  // poll finds that answer.
  schedule(engine::memberCallback<&SliderLayer::onGetMeState>(), kPollSeconds);
}

void SliderLayer::onGetMeState(float /*dt*/) {
  // A sign-in failure that arrives after the successful sign-in counts as a failed "me" and
  // overrides a stored success.
  if (m_platformLoginStep == 2) m_getMeStep = 2;
  const int step = m_getMeStep;
  if (step == 0) return;
  m_getMeStep = 0;
  unschedule(engine::memberCallback<&SliderLayer::onGetMeState>());
  if (step != 1) {
    bindingFailed();
    return;
  }
  toast(kPlatformConnectedText);
  // The picture must be saved before the server is told; if that fails, the binding is dropped and
  // the server never hears of it.
  if (!AccountPlatformCalls::current().savePicture(m_platformFace, avatarPath(m_platform), this)) {
    bindingFailed();
    return;
  }
  schedule(engine::memberCallback<&SliderLayer::onSavePictureState>(), kPollSeconds);
}

void SliderLayer::onSavePictureState(float /*dt*/) {
  const int step = m_savePictureStep;
  if (step == 0) return;
  m_savePictureStep = 0;
  unschedule(engine::memberCallback<&SliderLayer::onSavePictureState>());
  if (step != 1) {
    bindingFailed();
    return;
  }
  m_bindSnsState = ErrorState::kNoResult;
  // The server knows the platform by name, not by id: platform 5 is sent as "kaixin".
  if (!GameState::sharedGameState()->doBindSns(profile()->getPlayerId(), m_platformUid, m_platformFace,
                                               m_platformName, domainNameOfRow(convertPlatformToPosition(m_platform)),
                                               this, engine::memberCallback<&SliderLayer::onBindSnsCallback>())) {
    m_bindSnsState = kOther;
  }
  schedule(engine::memberCallback<&SliderLayer::onBindSnsState>(), kPollSeconds);
}

void SliderLayer::onBindSnsCallback(ErrorState* state) { m_bindSnsState = kept(state, {0}); }

void SliderLayer::onBindSnsState(float /*dt*/) {
  const int result = m_bindSnsState.exchange(ErrorState::kNoResult);
  if (result == ErrorState::kNoResult) return;
  unschedule(engine::memberCallback<&SliderLayer::onBindSnsState>());
  if (result == 0) {
    showAvatar(m_platform);
    showBound(m_platform, m_platformName, m_platformUid);
    // The profile is updated before endBinding, which may restart the avatar queue, and that reads
    // its addresses from the profile.
    profile()->setSnsState(m_platform, m_platformName, m_platformUid, m_platformFace);
    toast(kPlatformConnectedText);
  } else {
    toast(kBindFailedText);
  }
  endBinding();
}

// Unbinding.

void SliderLayer::onCancelBindSnsClick(engine::Ref* sender) {
  Music::playClickMenuEffect();
  auto* button = dynamic_cast<engine::Node*>(sender);
  if (button == nullptr) return;
  // Takes the tag base off again: tag 15 is platform 5. The id is kept in a member for the poll.
  m_unbindingPlatform = button->getTag() - kUnbindTag;
  showSpinner();
  m_cancelBindSnsState = ErrorState::kNoResult;
  if (!GameState::sharedGameState()->doCancelBindingSns(
          profile()->getPlayerId(), domainNameOfRow(convertPlatformToPosition(m_unbindingPlatform)), this,
          engine::memberCallback<&SliderLayer::onCancelBindSnsCallback>())) {
    m_cancelBindSnsState = kOther;
  }
  schedule(engine::memberCallback<&SliderLayer::onCancelBindSnsState>(), kPollSeconds);
}

void SliderLayer::onCancelBindSnsCallback(ErrorState* state) {
  m_cancelBindSnsState = kept(state, {0, kTokenTimeOut});
}

void SliderLayer::onCancelBindSnsState(float /*dt*/) {
  const int result = m_cancelBindSnsState.exchange(ErrorState::kNoResult);
  if (result == ErrorState::kNoResult) return;
  unschedule(engine::memberCallback<&SliderLayer::onCancelBindSnsState>());
  removeSpinner();
  if (result != 0) {
    toast(result == kTokenTimeOut ? kTimedOutText : kSomethingWrongText);
    return;
  }
  // The server has already dropped the binding, so a failed platform sign-out is logged and the
  // row is still shown as unbound.
  if (!AccountPlatformCalls::current().logout(m_unbindingPlatform)) {
    engine::log("account panel: platform %d could not be signed out of", m_unbindingPlatform);
  }
  // An avatar still to come for the binding that is gone is not wanted.
  if (!m_avatarQueue.empty() && m_avatarQueue.front() != m_unbindingPlatform) {
    for (auto it = m_avatarQueue.begin(); it != m_avatarQueue.end();) {
      it = *it == m_unbindingPlatform ? m_avatarQueue.erase(it) : it + 1;
    }
  }
  showUnbound(m_unbindingPlatform);
  toast(kUnboundText);
}

// The bindings the server has.

void SliderLayer::onGetUserSnsCallback(ErrorState* state) { m_getUserSnsState = kept(state, {0, kTokenTimeOut}); }

void SliderLayer::onGetUserSnsState(float /*dt*/) {
  const int result = m_getUserSnsState.exchange(ErrorState::kNoResult);
  if (result == ErrorState::kNoResult) return;
  unschedule(engine::memberCallback<&SliderLayer::onGetUserSnsState>());
  removeSpinner();
  if (result != 0) {
    toast(result == kTokenTimeOut ? kTimedOutText : kNotSignedInText);
    return;
  }
  profile()->setIsReadSnsState(true);
  setPlatformInformation();
  toast(kBindingsReadText);
}

void SliderLayer::setPlatformInformation() {
  const std::map<int, SnsState> bindings = profile()->getSnsState();
  // Goes by row, so the avatars load from the top down. An entry with an empty uid counts as not
  // bound.
  for (int id : kRowPlatforms) {
    const auto found = bindings.find(id);
    if (found == bindings.end() || found->second.uid.empty()) continue;
    showBound(id, found->second.name, found->second.uid);
    m_avatarQueue.push_back(id);
  }
  updateHeadImage();
}

// Starts one download and returns, leaving the rest to the poll. A download that cannot start
// counts as a failed try and the loop goes round again; it ends because avatarFailed removes the
// entry at the third try.
void SliderLayer::updateHeadImage() {
  // A binding under way has the picture step; the queue waits for it to end.
  while (!m_avatarQueue.empty() && m_bindingPlatform < 0) {
    const int id = m_avatarQueue.front();
    const std::map<int, SnsState> bindings = profile()->getSnsState();
    const auto found = bindings.find(id);
    // Cleared before the request, so that an earlier picture's answer is not taken for this one.
    m_savePictureStep = 0;
    if (found != bindings.end() &&
        AccountPlatformCalls::current().savePicture(found->second.headUrl, avatarPath(id), this)) {
      schedule(engine::memberCallback<&SliderLayer::onUpdateHeadImageState>(), kPollSeconds);
      return;
    }
    avatarFailed();
  }
}

void SliderLayer::avatarFailed() {
  if (m_avatarQueue.empty()) return;
  // The first two failures leave the entry in front, so the next updateHeadImage tries it again;
  // the third removes it and the count starts anew for the next entry.
  if (++m_avatarTries < kAvatarTries) return;
  engine::log("account panel: the avatar of platform %d is given up after %d tries", m_avatarQueue.front(),
              m_avatarTries);
  m_avatarQueue.pop_front();
  m_avatarTries = 0;
}

void SliderLayer::onUpdateHeadImageState(float /*dt*/) {
  // When a binding takes over, the poll stops but the entry stays in front, so its download is
  // started afresh after the binding ends.
  if (m_bindingPlatform >= 0 || m_avatarQueue.empty()) {
    unschedule(engine::memberCallback<&SliderLayer::onUpdateHeadImageState>());
    return;
  }
  const int step = m_savePictureStep;
  if (step == 0) return;
  m_savePictureStep = 0;
  // Must come before updateHeadImage below, which schedules this same poll again for the next
  // download or the retry.
  unschedule(engine::memberCallback<&SliderLayer::onUpdateHeadImageState>());
  if (step == 1) {
    const int id = m_avatarQueue.front();
    m_avatarQueue.pop_front();
    m_avatarTries = 0;
    const std::map<int, SnsState> bindings = profile()->getSnsState();
    const auto found = bindings.find(id);
    // Unbound while its picture was on the way.
    if (found != bindings.end() && !found->second.uid.empty()) showAvatar(id);
  } else {
    avatarFailed();
  }
  updateHeadImage();
}
