/*
 * Queues requests to the social platforms and hands their outcomes back from a per-frame update. A
 * request enters through wait, and the bridge is asked only when no other request for the same
 * platform and operation is waiting. The bridge's answers go to finish, which turns the waiting
 * requesters into results, and update then calls their selectors. Where two mutexes are held
 * together, m_requestMutex comes before m_resultMutex and m_resultMutex before m_userMutex; a new
 * path must keep that order or risk a deadlock.
 */
#include "social/MultiPlatform.h"

#include <algorithm>

#include "engine/base/FrameHook.h"
#include "engine/base/Log.h"
#include "social/CPlatformsCallback.h"
#include "social/CPlatfromsJNI.h"

namespace {

PlatformUser userOf(const Person& person) { return PlatformUser{person.uid, person.name, person.face, ""}; }

// Successful replies start from this too: ok is false by default, and the caller sets it
// afterwards.
PlatformReply failure(int platform) {
  PlatformReply reply;
  reply.platform = platform;
  return reply;
}

}  // namespace

MultiPlatform* MultiPlatform::sharedMultiPlatform() {
  static MultiPlatform* shared = new MultiPlatform();
  return shared;
}

MultiPlatform::MultiPlatform() { engine::scheduleEveryFrame(this, engine::memberCallback<&MultiPlatform::update>()); }

MultiPlatform::~MultiPlatform() { engine::unscheduleAllFor(this); }

bool MultiPlatform::wait(Key key, engine::Ref* target, PlatformSelector selector, int page) {
  // Keeps the target alive while it is queued; update releases it after the selector has run.
  if (target != nullptr) target->retain();
  std::lock_guard<std::mutex> lock(m_requestMutex);
  std::vector<PlatformCbStruct>& waiting = m_requests[key];
  waiting.push_back(PlatformCbStruct{target, selector, m_timeoutSeconds, page});
  // A size of one after the push means nobody was waiting before, so the caller has to start the
  // operation.
  return waiting.size() == 1;
}

// Moves the requesters of one key into the result queue without calling them. An answer that finds
// no key, because the request timed out or was answered before, is dropped.
void MultiPlatform::finish(Key key, PlatformReply reply) {
  std::vector<PlatformCbStruct> waiting;
  {
    std::lock_guard<std::mutex> lock(m_requestMutex);
    auto found = m_requests.find(key);
    if (found == m_requests.end()) return;
    // Taking the list out lets the request lock go before the result lock is taken, and a request
    // made from now on counts as a first one again.
    waiting.swap(found->second);
    m_requests.erase(found);
  }
  std::lock_guard<std::mutex> lock(m_resultMutex);
  for (const PlatformCbStruct& each : waiting) {
    PlatformReply own = reply;
    // Requesters sharing one friend collection may have asked for different pages, so each page is
    // cut separately from the kept list.
    if (key.second == Operation::kFriends && reply.ok) own = pageOf(key.first, each.page);
    m_results.emplace_back(each, std::move(own));
  }
}

void MultiPlatform::login(int platform, engine::Ref* target, PlatformSelector selector) {
  const Key key{platform, Operation::kLogin};
  PlatformUser known;
  if (user(platform, known)) {
    // Even a known user goes through the queue, so the selector runs from update and not inside
    // this call. Others waiting for the same sign-in are answered too.
    wait(key, target, selector, 0);
    PlatformReply reply = failure(platform);
    reply.ok = true;
    reply.me = known;
    finish(key, reply);
    return;
  }
  // The bridge call is skipped for a later requester, who shares the answer under way. If the
  // bridge cannot start, no answer will come, so the error is reported from here.
  if (wait(key, target, selector, 0) && !CPlatfromsJNI::loginPlatforms(platform, this)) {
    engine::log("MultiPlatform login platform = %d: cannot start", platform);
    kobLoginError(platform);
  }
}

// Requests already queued are left alone; they end with an answer or by their timeout. The next
// friends call has to collect the list again.
void MultiPlatform::logout(int platform) {
  {
    std::lock_guard<std::mutex> lock(m_userMutex);
    m_users.erase(platform);
    m_friends.erase(platform);
  }
  CPlatfromsJNI::logoutPlatforms(platform);
}

bool MultiPlatform::user(int platform, PlatformUser& out) const {
  std::lock_guard<std::mutex> lock(m_userMutex);
  auto found = m_users.find(platform);
  if (found == m_users.end()) return false;
  out = found->second;
  return true;
}

// Fails when no list is kept or the page is negative. A page past the end is a success with no
// friends in it.
PlatformReply MultiPlatform::pageOf(int platform, int page) const {
  PlatformReply reply = failure(platform);
  std::lock_guard<std::mutex> lock(m_userMutex);
  auto found = m_friends.find(platform);
  if (found == m_friends.end() || page < 0) return reply;
  const std::vector<PlatformUser>& all = found->second;
  // With 23 friends, page 1 covers 10 to 19 and more follow; page 2 runs from 20 to min(23, 30) =
  // 23 and is the last; page 5 starts and ends at 23, so it is empty.
  const std::size_t first = std::min(all.size(), static_cast<std::size_t>(page) * kFriendsPerPage);
  const std::size_t last = std::min(all.size(), first + kFriendsPerPage);
  reply.ok = true;
  reply.friends.assign(all.begin() + static_cast<long>(first), all.begin() + static_cast<long>(last));
  reply.morePages = last < all.size();
  return reply;
}

void MultiPlatform::friends(int platform, int page, engine::Ref* target, PlatformSelector selector) {
  const Key key{platform, Operation::kFriends};
  bool kept = false;
  {
    std::lock_guard<std::mutex> lock(m_userMutex);
    // A kept list that is empty still counts, so a user without friends is not asked for again.
    kept = m_friends.count(platform) != 0;
  }
  const bool first = wait(key, target, selector, page);
  if (kept) {
    finish(key, pageOf(platform, page));
    return;
  }
  if (!first) return;
  // The whole list, not resolved through the server: pages are cut here.
  startCollection(platform);
  if (!CPlatfromsJNI::getPlatformsFriends(platform, 0, "", this)) {
    engine::log("MultiPlatform friends platform = %d: cannot start", platform);
    kobGetFriendsError(platform, false);
  }
}

void MultiPlatform::startCollection(int platform) {
  std::lock_guard<std::mutex> lock(m_collectionMutex);
  CPlatformsCallback* bridge = CPlatformsCallback::sharedPlatformsCallback();
  // The switch is saved only when no collection is running; a second one would otherwise save the
  // false set by the first and lose the original value.
  if (m_collecting.empty()) m_resolveBefore = bridge->needResolveFriends();
  m_collecting.insert(platform);
  bridge->setNeedResolveFriends(false);
}

void MultiPlatform::endCollection(int platform) {
  std::lock_guard<std::mutex> lock(m_collectionMutex);
  // An answer after the request timed out, or to another client, ends nothing.
  if (m_collecting.erase(platform) == 0 || !m_collecting.empty()) return;
  // Reached only when the last running collection ends, so one platform's answer cannot turn
  // resolution back on while another is still collecting.
  CPlatformsCallback::sharedPlatformsCallback()->setNeedResolveFriends(m_resolveBefore);
}

void MultiPlatform::publish(int platform, const PublistMsgStruct& message, engine::Ref* target,
                            PlatformSelector selector) {
  const Key key{platform, Operation::kPublish};
  if (!wait(key, target, selector, 0)) return;  // one message at a time per platform
  {
    std::lock_guard<std::mutex> lock(m_userMutex);
    m_messages[platform] = message;
    m_messages[platform].pending = true;
  }
  // With a known user the message goes out now; otherwise it stays pending until kobGetMe calls
  // startPublish. The sign-in is queued with a null target, which holds its place so that a login
  // call meanwhile does not start a second one.
  PlatformUser known;
  if (user(platform, known)) {
    startPublish(platform);
    return;
  }
  // Signed in first; the message goes once the platform user is known.
  if (wait(Key{platform, Operation::kLogin}, nullptr, nullptr, 0) && !CPlatfromsJNI::loginPlatforms(platform, this)) {
    engine::log("MultiPlatform publish platform = %d: cannot sign in", platform);
    kobLoginError(platform);
  }
}

void MultiPlatform::startPublish(int platform) {
  PublistMsgStruct message;
  {
    std::lock_guard<std::mutex> lock(m_userMutex);
    auto found = m_messages.find(platform);
    // Nothing is sent unless a message is pending, which makes this harmless after a sign-in that
    // had no message behind it. Clearing the flag under the same lock keeps a second call from
    // sending the message twice.
    if (found == m_messages.end() || !found->second.pending) return;
    message = found->second;
    found->second.pending = false;
  }
  if (!CPlatfromsJNI::publish(platform, "", message.title, message.message, message.link, message.picturePath,
                              this)) {
    engine::log("MultiPlatform publish platform = %d: cannot start", platform);
    kobPublishError(platform, false);
  }
}

// Expires requests first, then delivers, so a request that times out in this frame is also told in
// this frame.
void MultiPlatform::update(float dt) {
  std::vector<int> collectionsTimedOut;
  {
    std::lock_guard<std::mutex> requests(m_requestMutex);
    std::lock_guard<std::mutex> results(m_resultMutex);
    for (auto it = m_requests.begin(); it != m_requests.end();) {
      std::vector<PlatformCbStruct>& waiting = it->second;
      for (auto each = waiting.begin(); each != waiting.end();) {
        each->secondsLeft -= dt;
        if (each->secondsLeft > 0.0f) {
          ++each;
          continue;
        }
        PlatformReply reply = failure(it->first.first);
        reply.timedOut = true;
        m_results.emplace_back(*each, reply);
        each = waiting.erase(each);
      }
      if (!waiting.empty()) {
        ++it;
        continue;
      }
      // Noted only when the last requester of the key has expired; until then an answer is still
      // wanted. The collections are ended after the locks are released.
      if (it->first.second == Operation::kFriends) collectionsTimedOut.push_back(it->first.first);
      it = m_requests.erase(it);
    }
  }
  for (int platform : collectionsTimedOut) endCollection(platform);
  std::vector<std::pair<PlatformCbStruct, PlatformReply>> ready;
  {
    std::lock_guard<std::mutex> lock(m_resultMutex);
    // The selectors run on a private copy with no lock held, so they may make new requests;
    // results queued by those wait for the next update.
    ready.swap(m_results);
  }
  for (auto& [request, reply] : ready) {
    // The null target comes from a sign-in that publish started for itself: there is nobody to
    // tell and nothing to release.
    if (request.target == nullptr) continue;
    if (request.selector != nullptr) request.selector(request.target, reply);
    request.target->release();
  }
}

void MultiPlatform::kobGetMe(int platform, const Person& me) {
  {
    std::lock_guard<std::mutex> lock(m_userMutex);
    // The user is kept before the requesters are finished and before startPublish, so whatever
    // follows finds the platform signed in.
    m_users[platform] = userOf(me);
  }
  PlatformReply reply = failure(platform);
  reply.ok = true;
  reply.me = userOf(me);
  finish(Key{platform, Operation::kLogin}, reply);
  startPublish(platform);
}

void MultiPlatform::kobLoginError(int platform) {
  finish(Key{platform, Operation::kLogin}, failure(platform));
  // A pending message was waiting for this sign-in, so its publish requesters fail as well instead
  // of sitting out their timeout.
  bool messageWaiting = false;
  {
    std::lock_guard<std::mutex> lock(m_userMutex);
    auto found = m_messages.find(platform);
    messageWaiting = found != m_messages.end() && found->second.pending;
    if (messageWaiting) found->second.pending = false;
  }
  if (messageWaiting) finish(Key{platform, Operation::kPublish}, failure(platform));
}

void MultiPlatform::kobGetMeError(int platform, bool /*flag*/) { kobLoginError(platform); }

void MultiPlatform::kobGetTotalFriends(int platform, const PersonList& friends) {
  {
    std::lock_guard<std::mutex> lock(m_userMutex);
    std::vector<PlatformUser>& kept = m_friends[platform];
    // The new list replaces the old one, and must be in place before finish, which cuts the
    // requesters' pages from it.
    kept.clear();
    for (const Person& person : friends) kept.push_back(userOf(person));
  }
  endCollection(platform);
  PlatformReply reply = failure(platform);
  reply.ok = true;
  finish(Key{platform, Operation::kFriends}, reply);
}

void MultiPlatform::kobGetFriendsError(int platform, bool /*flag*/) {
  endCollection(platform);
  finish(Key{platform, Operation::kFriends}, failure(platform));
}

void MultiPlatform::kobPublish(int platform) {
  PlatformReply reply = failure(platform);
  reply.ok = true;
  finish(Key{platform, Operation::kPublish}, reply);
}

void MultiPlatform::kobPublishError(int platform, bool /*flag*/) {
  finish(Key{platform, Operation::kPublish}, failure(platform));
}
