/*
 * Turns platform answers into closures that are queued under a lock and replayed to the current
 * listener on the main thread. The answer methods capture their arguments by value and call post;
 * the frame hook started by setListener runs deliverPending, which empties the queue. The purchase
 * answer bypasses the queue and sets the game state directly. m_mutex covers the queue, the stored
 * user and the resolved lists, while m_friendMutex covers the collection in progress.
 */
#include "social/CPlatformsCallback.h"

#include <json/json.h>

#include <memory>
#include <utility>

#include "engine/base/FrameHook.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "rules/GameState.h"
#include "social/PlatformPersonText.h"

namespace {

// Set once through call_once and not deleted afterwards: releasePlatformsCallback only empties the
// object, so pointers to it stay valid.
CPlatformsCallback* g_shared = nullptr;

/// The frame hook that hands the queued answers over; a Ref because the
/// engine's frame hooks call members of one.
class DeliveryPump : public engine::Ref {
 public:
  void pump(float /*dt*/) { CPlatformsCallback::sharedPlatformsCallback()->deliverPending(); }
};

DeliveryPump* g_pump = nullptr;

void startPump() {
  // setListener runs this for each new listener; without the check every screen would add another
  // frame hook.
  if (g_pump != nullptr) return;
  g_pump = new DeliveryPump();
  engine::scheduleEveryFrame(g_pump, engine::memberCallback<&DeliveryPump::pump>());
}

void stopPump() {
  if (g_pump == nullptr) return;
  // The hook is removed before the reference is given up, so the frame loop keeps no callback into
  // a dead object.
  engine::unscheduleAllFor(g_pump);
  g_pump->release();
  g_pump = nullptr;
}

}  // namespace

CPlatformsCallback* CPlatformsCallback::sharedPlatformsCallback() {
  static std::once_flag created;
  std::call_once(created, [] { g_shared = new CPlatformsCallback(); });
  return g_shared;
}

void CPlatformsCallback::releasePlatformsCallback() {
  stopPump();
  if (g_shared == nullptr) return;
  // Joined before m_mutex is taken: a running resolution reports through post, which locks the
  // same mutex, so waiting with it held would deadlock. What those threads queue is then cleared
  // below.
  g_shared->joinResolutions();
  std::lock_guard<std::mutex> lock(g_shared->m_mutex);
  g_shared->m_pending.clear();
  g_shared->m_listener = nullptr;
}

void CPlatformsCallback::setListener(IIPlatformsCallback* listener) {
  m_listener = listener;
  startPump();
}

void CPlatformsCallback::removeListener(IIPlatformsCallback* listener) {
  // The comparison keeps a closing screen from detaching another one that has already taken over.
  if (m_listener == listener) m_listener = nullptr;
}

void CPlatformsCallback::post(const char* name, Delivery delivery) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_pending.emplace_back(name, std::move(delivery));
}

void CPlatformsCallback::deliverPending() {
  reapResolutions();
  std::vector<std::pair<const char*, Delivery>> ready;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Swapping the queue out lets listeners run without the lock, so one that causes a new post
    // does not deadlock. Answers queued meanwhile wait for the next call.
    ready.swap(m_pending);
  }
  for (auto& [name, delivery] : ready) {
    // Read for each answer: a listener may hand over to another screen.
    if (m_listener == nullptr) {
      engine::log("CPlatformsCallback %s: no screen listening, dropped", name);
      continue;
    }
    delivery(*m_listener);
  }
}

Person CPlatformsCallback::getMe() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_me;
}

void CPlatformsCallback::kobLogin(int platform) {
  engine::log("***********CPlatformsCallback kobLogin platform = %d", platform);
  post("kobLogin", [platform](IIPlatformsCallback& listener) { listener.kobLogin(platform); });
}

void CPlatformsCallback::kobLoginError(int platform) {
  post("kobLoginError", [platform](IIPlatformsCallback& listener) { listener.kobLoginError(platform); });
}

void CPlatformsCallback::kobGetMe(int platform, const char* text) {
  Person me;
  std::string why;
  // The text is parsed into a local, so an unusable answer leaves the stored m_me as it was.
  if (!PlatformPersonText::parse(text, me, why)) {
    engine::log("CPlatformsCallback kobGetMe platform = %d: unusable answer (%s)", platform, why.c_str());
    post("kobGetMe", [platform](IIPlatformsCallback& listener) { listener.kobLoginError(platform); });
    return;
  }
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_me = me;
  }
  post("kobGetMe", [platform, me](IIPlatformsCallback& listener) { listener.kobGetMe(platform, me); });
}

void CPlatformsCallback::kobGetMeError(int platform, int code) {
  // Only code 1 raises the flag; any other code reaches the listener as false.
  const bool flag = code == 1;
  post("kobGetMeError", [platform, flag](IIPlatformsCallback& listener) { listener.kobGetMeError(platform, flag); });
}

void CPlatformsCallback::kobGetFriendsError(int platform, int code) {
  const bool flag = code == 1;
  post("kobGetFriendsError",
       [platform, flag](IIPlatformsCallback& listener) { listener.kobGetFriendsError(platform, flag); });
}

void CPlatformsCallback::kobPublish(int platform) {
  post("kobPublish", [platform](IIPlatformsCallback& listener) { listener.kobPublish(platform); });
}

void CPlatformsCallback::kobPublishError(int platform, int code) {
  const bool flag = code == 1;
  post("kobPublishError", [platform, flag](IIPlatformsCallback& listener) { listener.kobPublishError(platform, flag); });
}

void CPlatformsCallback::kobGetFriendsFace(int platform) {
  post("kobGetFriendsFace", [platform](IIPlatformsCallback& listener) { listener.kobGetFriendsFace(platform); });
}

void CPlatformsCallback::kobGetMyFace(int platform) {
  post("kobGetMyFace", [platform](IIPlatformsCallback& listener) { listener.kobGetMyFace(platform); });
}

void CPlatformsCallback::savePictureSucceed(const char* path) {
  // The closure runs in a later frame, when the caller's buffer may be gone, so it keeps its own
  // copy. A null path becomes an empty string.
  const std::string kept = path != nullptr ? path : "";
  post("savePictureSucceed", [kept](IIPlatformsCallback& listener) { listener.savePictureSucceed(kept.c_str()); });
}

void CPlatformsCallback::savePictureFailed(int errorCode) {
  post("savePictureFailed", [errorCode](IIPlatformsCallback& listener) { listener.savePictureFailed(errorCode); });
}

void CPlatformsCallback::handlePurchaseResponse(int result) {
  engine::log("handlePurchaseResponse: %d (%s)", result, result == 0 ? "paid" : "ignored");
  if (result == 0) GameState::sharedGameState()->setPurchaseState(true);
}

void CPlatformsCallback::prepareFriendCollection(int friendType, const std::string& filterAddress) {
  {
    std::lock_guard<std::mutex> lock(m_friendMutex);
    m_friendType = friendType;
    m_filterAddress = filterAddress;
    m_lstTotalFriends.clear();
    m_friendIds.clear();
    m_firstFriend = true;
  }
  // The first lock has been released by its block, so the two mutexes are not held together here.
  std::lock_guard<std::mutex> lock(m_mutex);
  m_lstGameFriends.clear();
  m_lstInvitationalFriends.clear();
}

void CPlatformsCallback::setNeedResolveFriends(bool resolve) { m_needResolveFriends.store(resolve); }
