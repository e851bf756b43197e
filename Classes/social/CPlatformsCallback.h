#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "social/CThread1.h"
#include "social/IIPlatformsCallback.h"
#include "social/IIRequestListener.h"
#include "social/Person.h"

/// The app's Java side answers the platform operations on threads of its
/// own. The process-wide CPlatformsCallback takes those answers, keeps what
/// the platform layer needs (the player's own platform user, the friends
/// reported so far) and hands each answer to the current listener on the
/// main thread, during the next frame: a screen is only ever called where it
/// is drawn. Answers that find no listener then are logged and dropped, so a
/// screen that stopped listening (it was closed) never hears of them.
class CPlatformsCallback : public IIRequestListener {
 public:
  /// Created on first use.
  static CPlatformsCallback* sharedPlatformsCallback();
  static void releasePlatformsCallback();

  /// Makes `listener` the one current listener. Main thread.
  void setListener(IIPlatformsCallback* listener);
  IIPlatformsCallback* getListener() const { return m_listener; }
  /// A screen going away: it stops being the listener when it is the current
  /// one. Main thread.
  void removeListener(IIPlatformsCallback* listener);

  // The Java side's answers (the native callbacks); any thread, one
  // operation's answers one after another.
  void kobLogin(int platform);
  void kobLoginError(int platform);
  void kobGetMe(int platform, const char* text);
  void kobGetMeError(int platform, int code);
  void kobGetFriends(int platform, const char* text, int total);
  void kobGetFriendsError(int platform, int code);
  void kobPublish(int platform);
  void kobPublishError(int platform, int code);
  void kobGetFriendsFace(int platform);
  void kobGetMyFace(int platform);
  void savePictureSucceed(const char* path);
  void savePictureFailed(int errorCode);
  /// The payment's answer: 0 (paid) raises the game's purchase flag, which
  /// the bank watches; anything else changes nothing.
  static void handlePurchaseResponse(int result);

  /// Calls the current listener with every answer queued since the last
  /// call, in the order they came. Main thread; the frame loop runs it every
  /// frame once a listener was set.
  void deliverPending();

  /// The player's own platform user from the last "me" answer.
  Person getMe() const;

  // Friend collection and its resolution through the server.
  /// Starts a new collection: the friend type (0 all, 1 game friends, 2
  /// friends to invite) and the friend-filter address are kept, the lists,
  /// the id text and the first-friend flag reset.
  void prepareFriendCollection(int friendType, const std::string& filterAddress);
  /// Whether a finished collection is resolved through the server (the
  /// default) or handed over whole.
  void setNeedResolveFriends(bool resolve);
  bool needResolveFriends() const { return m_needResolveFriends.load(); }
  /// Asks the friend-filter address which of the friends play the game, on
  /// a thread of its own; `ids` is the "other_ids" field (FormText::friendIds).
  /// The answer reaches the listener as kobGetTotalFriends with the list of
  /// the friend type, or kobGetFriendsError.
  void resolveFriends(int platform, const std::string& ids, const std::string& domainName);
  /// The resolution's thread: posts the request, then reports to its listener.
  void onResponse(RequestData* request);
  /// The form body of `fields` (FormText::body).
  static std::string splicingParameters(const std::map<std::string, std::string>& fields);
  /// One form POST of `body` to `address`: true with the reply in `reply`,
  /// else false with the error text there; `code` is libcurl's result.
  /// `timeoutSeconds` <= 0 waits as long as it takes.
  static bool doPost(const std::string& address, bool followRedirects, const std::string& body,
                     int timeoutSeconds, std::string& reply, int& code);
  /// Waits for every resolution still running (their reports are queued).
  void joinResolutions();

  void onCompleted(std::string& reply, void* request) override;
  void onError(std::string& error, void* request) override;
  void onTimeout(void* request) override;

 private:
  CPlatformsCallback() = default;
  ~CPlatformsCallback() override = default;

  using Delivery = std::function<void(IIPlatformsCallback& listener)>;
  /// Queues `delivery` for the listener of the next frame; `name` is what
  /// the log says when there is none.
  void post(const char* name, Delivery delivery);
  /// Frees the resolutions that have reported; main thread, every frame.
  void reapResolutions();

  IIPlatformsCallback* m_listener = nullptr;  // main thread only
  int m_friendType = 0;
  Person m_me;
  PersonList m_lstTotalFriends;
  PersonList m_lstGameFriends;
  PersonList m_lstInvitationalFriends;
  int m_timeoutSeconds = 5;
  bool m_firstFriend = true;
  std::string m_friendIds;
  std::string m_filterAddress;
  std::atomic<bool> m_needResolveFriends{true};
  // Friend answers of two collections may overlap on two Java threads.
  std::mutex m_friendMutex;  // guards the friend type and address, the total list, the id text, the first flag

  mutable std::mutex m_mutex;  // guards m_me, m_pending and the game and invitation lists
  std::vector<std::pair<const char*, Delivery>> m_pending;

  using Resolution = CThread1<CPlatformsCallback>;
  std::mutex m_resolutionMutex;  // guards m_resolutions
  std::vector<std::unique_ptr<Resolution>> m_resolutions;  ///< started, not yet freed
};
