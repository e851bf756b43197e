#pragma once

#include <map>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Ref.h"
#include "social/IIPlatformsCallback.h"
#include "social/PlatformCbStruct.h"
#include "social/PlatformReply.h"
#include "social/PlatformUser.h"
#include "social/PublistMsgStruct.h"

/// A self-contained way to the social platforms for code that is no screen:
/// every request names its own target and selector, several requesters of
/// one operation share its answer, the signed-in users and friend lists are
/// kept, each request gives up after its time, and a message to publish
/// waits for a sign-in first. Results are handed over in a per-frame update
/// on the main thread. It listens to the platform bridge while its
/// operations run, in place of whichever screen listened before.
class MultiPlatform : public engine::Ref, public IIPlatformsCallback {
 public:
  static constexpr float kDefaultTimeoutSeconds = 30.0f;
  static constexpr int kFriendsPerPage = 10;

  /// Created on first use; lives as long as the process.
  static MultiPlatform* sharedMultiPlatform();

  void setTimeoutSeconds(float seconds) { m_timeoutSeconds = seconds; }

  /// Signs in (answered at once from the kept user when signed in already).
  void login(int platform, engine::Ref* target, PlatformSelector selector);
  /// Forgets the platform's user and friends and signs out.
  void logout(int platform);
  /// The platform's kept user; false when not signed in.
  bool user(int platform, PlatformUser& out) const;
  /// Page `page` (from 0) of the platform's friends.
  void friends(int platform, int page, engine::Ref* target, PlatformSelector selector);
  /// Publishes a message with a picture, signing in first when needed.
  void publish(int platform, const PublistMsgStruct& message, engine::Ref* target, PlatformSelector selector);

  /// Hands over finished and timed-out requests. Main thread, every frame.
  void update(float dt);

  // The platform bridge's answers.
  void kobGetMe(int platform, const Person& me) override;
  void kobLoginError(int platform) override;
  void kobGetMeError(int platform, bool flag) override;
  void kobGetTotalFriends(int platform, const PersonList& friends) override;
  void kobGetFriendsError(int platform, bool flag) override;
  void kobPublish(int platform) override;
  void kobPublishError(int platform, bool flag) override;

 private:
  enum class Operation { kLogin, kFriends, kPublish };
  using Key = std::pair<int, Operation>;

  MultiPlatform();
  ~MultiPlatform() override;

  /// Adds a requester; true when it is the first, so the operation must start.
  bool wait(Key key, engine::Ref* target, PlatformSelector selector, int page);
  /// Ends every requester of `key` with `reply` (its page filled in for friends).
  void finish(Key key, PlatformReply reply);
  void startPublish(int platform);
  /// The whole friend list is wanted only for this facade's own collections:
  /// the bridge's resolution switch is off while one runs and back as it was
  /// once the last has been answered or has timed out.
  void startCollection(int platform);
  void endCollection(int platform);
  PlatformReply pageOf(int platform, int page) const;

  float m_timeoutSeconds = kDefaultTimeoutSeconds;

  mutable std::mutex m_requestMutex;  // guards m_requests
  std::map<Key, std::vector<PlatformCbStruct>> m_requests;

  std::mutex m_collectionMutex;  // guards m_collecting, m_resolveBefore
  std::set<int> m_collecting;    ///< platforms whose friends this facade asked for
  bool m_resolveBefore = true;   ///< the switch as the first of them found it

  mutable std::mutex m_userMutex;  // guards m_users, m_friends, m_messages
  std::map<int, PlatformUser> m_users;
  std::map<int, std::vector<PlatformUser>> m_friends;
  std::map<int, PublistMsgStruct> m_messages;

  std::mutex m_resultMutex;  // guards m_results
  std::vector<std::pair<PlatformCbStruct, PlatformReply>> m_results;
};
