// The sign-in screen's sign-in through a social platform: the platform's
// sign-in, its user, the user's avatar saved, then the server's domain login.
#include "menus/LoginLayer.h"

#include <cstdio>
#include <string>
#include <utility>

#include "engine/base/FileUtils.h"
#include "net/ErrorState.h"
#include "persist/PlayerState.h"
#include "rules/GameState.h"
#include "social/CPlatfromsJNI.h"
#include "toolkit/Music.h"

namespace {

constexpr int kNoResult = ErrorState::kNoResult;
constexpr int kFailed = ErrorState::kFailed;
constexpr int kTokenTimedOut = ErrorState::kTokenTimedOut;
constexpr int kTimedOut = ErrorState::kTimedOut;
// Step values written by the platform's answers and read by the polls; 0 means that no answer is
// waiting.
constexpr int kStepSucceeded = 1;
constexpr int kStepFailed = 2;
constexpr int kSessionText = 30;
constexpr int kNetworkText = 33;
constexpr int kRequestFailedText = 84;
constexpr float kSlowPollSeconds = 0.1f;

/// The server's names of the platforms, by platform index.
const char* const kDomainNames[] = {"fb", "weibo", "kaixin", "renren", "mixi", "me2day"};

/// Platform id -> platform index; ids 3 and above 6 have no platform.
constexpr int kIndexOfPlatform[] = {0, 1, 3, -1, 5, 2, 4};

// The static sits inside the function so that it is built on first use, whichever of the setter
// and the start helpers runs first.
LoginLayer::PlatformStarts& platformStarts() {
  static LoginLayer::PlatformStarts starts;
  return starts;
}

bool startPlatformLogin(int platform, IIPlatformsCallback* listener) {
  const auto& start = platformStarts().login;
  return start ? start(platform, listener) : CPlatfromsJNI::loginPlatforms(platform, listener);
}

bool startSavePicture(const std::string& address, const std::string& path, IIPlatformsCallback* listener) {
  const auto& start = platformStarts().savePicture;
  return start ? start(address, path, listener) : CPlatfromsJNI::savePicture(address, path, listener);
}

}  // namespace

void LoginLayer::setPlatformStarts(PlatformStarts starts) { platformStarts() = std::move(starts); }

// Both bounds are checked before the table is read. Id 2 gives row 3, "renren"; id 3 is in range
// but maps to -1, so like id 7 it gives back `current`.
int LoginLayer::platformIndexOf(int platform, int current) {
  if (platform < 0 || platform >= static_cast<int>(sizeof kIndexOfPlatform / sizeof kIndexOfPlatform[0])) {
    return current;
  }
  const int index = kIndexOfPlatform[platform];
  return index < 0 ? current : index;
}

const char* LoginLayer::domainNameOf(int index) {
  if (index < 0 || index >= static_cast<int>(sizeof kDomainNames / sizeof kDomainNames[0])) return "";
  return kDomainNames[index];
}

// Clearing the steps along with the polls matters: a step left from the abandoned sign-in would be
// taken by the next one's first poll as its own answer. The domain-login poll is not touched here,
// which is why onDomainLoginClick turns the click away while that one runs.
void LoginLayer::stopPlatformSignIn() {
  unschedule<&LoginLayer::onLoginState>();
  unschedule<&LoginLayer::onGetMeState>();
  unschedule<&LoginLayer::onSavePictureState>();
  m_platformLoginStep = 0;
  m_getMeStep = 0;
  m_savePictureStep = 0;
}

// Starts the chain onLoginState, onGetMeState, onSavePictureState, onDomainLoginState. Each poll
// unschedules itself once it has an answer and schedules the next one only on success, so a
// failure ends the chain where it happened.
void LoginLayer::onDomainLoginClick(engine::Ref* sender) {
  Music::playClickMenuEffect();
  auto* button = dynamic_cast<engine::Node*>(sender);
  if (button == nullptr) return;
  // A domain login under way finishes first; its answer would be mixed up
  // with this platform's.
  if (isScheduled(engine::memberCallback<&LoginLayer::onDomainLoginState>()) ||
      isScheduled(engine::memberCallback<&LoginLayer::onGetUserInfoState>())) {
    return;
  }
  stopPlatformSignIn();
  m_platformId = button->getTag();
  // A start that fails is stored as a step instead of being reported here, so the poll shows the
  // same toast as for a failure the platform answers.
  if (!startPlatformLogin(m_platformId, this)) m_platformLoginStep = kStepFailed;
  schedule<&LoginLayer::onLoginState>();
}

void LoginLayer::kobLogin(int /*platform*/) { m_platformLoginStep = kStepSucceeded; }
void LoginLayer::kobLoginError(int /*platform*/) {
  // An unusable "me" answer comes as a sign-in failure: it ends the step
  // that waits for the platform's user.
  if (isScheduled(engine::memberCallback<&LoginLayer::onGetMeState>())) {
    m_getMeStep = kStepFailed;
  } else {
    m_platformLoginStep = kStepFailed;
  }
}

void LoginLayer::kobGetMe(int platform, const Person& me) {
  m_platformUserName = me.name;
  m_platformUserId = me.uid;
  m_platformAvatar = me.face;
  // Passing -1 as `current` tells an unknown id apart from row 0. The row and the id are then
  // replaced together or not at all.
  const int index = platformIndexOf(platform, -1);
  if (index >= 0) {
    m_platformIndex = index;
    m_platformId = platform;
  }
  m_getMeStep = kStepSucceeded;
}

void LoginLayer::kobGetMeError(int /*platform*/, bool /*flag*/) { m_getMeStep = kStepFailed; }
void LoginLayer::savePictureSucceed(const char* /*path*/) { m_savePictureStep = kStepSucceeded; }
void LoginLayer::savePictureFailed(int /*errorCode*/) { m_savePictureStep = kStepFailed; }

void LoginLayer::onLoginState(float /*dt*/) {
  // Taking the step and resetting it in one go makes each answer count once.
  const int step = std::exchange(m_platformLoginStep, 0);
  if (step == 0) return;
  unschedule<&LoginLayer::onLoginState>();
  if (step == kStepSucceeded) {
    // The Java side goes on to fetch the platform's user by itself.
    schedule<&LoginLayer::onGetMeState>(kSlowPollSeconds);
    return;
  }
  showToast(getParent(), kRequestFailedText);
}

std::string LoginLayer::avatarPath() const {
  char name[32];
  // The name depends on the platform id alone, such as sns5.png, so a later sign-in on the same
  // platform saves to the same path. 32 bytes hold any int between the prefix and the suffix.
  std::snprintf(name, sizeof name, "sns%d.png", m_platformId);
  return engine::FileUtils::getWritablePath() + name;
}

void LoginLayer::onGetMeState(float /*dt*/) {
  const int step = std::exchange(m_getMeStep, 0);
  if (step == 0) return;
  unschedule<&LoginLayer::onGetMeState>();
  if (step != kStepSucceeded) {
    showToast(getParent(), kRequestFailedText);
    return;
  }
  if (!startSavePicture(m_platformAvatar, avatarPath(), this)) m_savePictureStep = kStepFailed;
  schedule<&LoginLayer::onSavePictureState>(kSlowPollSeconds);
}

void LoginLayer::onSavePictureState(float /*dt*/) {
  const int step = std::exchange(m_savePictureStep, 0);
  if (step == 0) return;
  unschedule<&LoginLayer::onSavePictureState>();
  if (step != kStepSucceeded) {
    showToast(getParent(), kRequestFailedText);
    return;
  }
  // Reset before the call, not after it: the answer comes on another thread and could arrive
  // before doDomainLogin returns, and a later reset would wipe it out.
  m_domainLoginState = kNoResult;
  if (!GameState::sharedGameState()->doDomainLogin(m_platformUserId, domainNameOf(m_platformIndex),
                                                   m_platformUserName, m_platformAvatar, this,
                                                   engine::memberCallback<&LoginLayer::onDomainLoginCallback>())) {
    m_domainLoginState = kFailed;
  }
  schedule<&LoginLayer::onDomainLoginState>(kSlowPollSeconds);
}

// Runs off the main thread, so it does nothing but store into the atomic. Codes outside the list
// become the general failure, so the poll gets a result to stop on whatever the server answered.
void LoginLayer::onDomainLoginCallback(ErrorState* state) {
  m_domainLoginState = keptCode(state, {0, kTokenTimedOut, kTimedOut});
}

void LoginLayer::onDomainLoginState(float /*dt*/) {
  // The atomic exchange reads and clears in one step, so a result stored by the other thread
  // cannot slip in between and be lost.
  const int result = m_domainLoginState.exchange(kNoResult);
  if (result == kNoResult) return;
  unschedule<&LoginLayer::onDomainLoginState>();
  switch (result) {
    case 0:
      // The profile keeps the platform id, which the platform logout takes.
      GameState::sharedGameState()->getPlayerState()->setPlatform(m_platformId);
      // Set before the user-info call starts, because the flag tells which kind of sign-in that
      // call ends.
      m_platformSignIn = true;
      startUserInfo();
      break;
    case kTokenTimedOut:
      showToast(this, kSessionText);
      break;
    case kTimedOut:
      showToast(this, kNetworkText);
      break;
    default:
      showToast(this, kRequestFailedText);
      break;
  }
}
