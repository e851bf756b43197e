// Friend collection: the Java side reports the player's friends one at a
// time; once all have come they are resolved through the server or handed
// to the listener as they are.
#include "social/CPlatformsCallback.h"

#include "engine/base/Log.h"
#include "social/FormText.h"
#include "social/PlatformPersonText.h"

namespace {

/// The server's name of a platform; Tencent (7) and unknown ids have none.
std::string domainNameOf(int platform) {
  switch (platform) {
    case 0: return "fb";
    case 1: return "weibo";
    case 2: return "renren";
    case 3: return "gree";
    case 4: return "me2day";
    case 5: return "kaixin";
    case 6: return "mixi";
    default: return "";
  }
}

}  // namespace

void CPlatformsCallback::kobGetFriends(int platform, const char* text, int total) {
  Person person;
  std::string why;
  if (!PlatformPersonText::parse(text, person, why)) {
    engine::log("CPlatformsCallback kobGetFriends platform = %d: unusable friend (%s)", platform, why.c_str());
    post("kobGetFriends", [platform](IIPlatformsCallback& listener) { listener.kobGetFriendsError(platform, false); });
    return;
  }
  std::unique_lock<std::mutex> lock(m_friendMutex);
  if (m_firstFriend) {
    m_friendIds = person.uid;
    m_firstFriend = false;
  } else {
    m_friendIds += "," + person.uid;
  }
  m_lstTotalFriends.push_back(person);
  if (static_cast<int>(m_lstTotalFriends.size()) != total) return;

  const std::string domainName = domainNameOf(platform);
  engine::log("ids = %s", m_friendIds.c_str());
  const PersonList friends = m_lstTotalFriends;
  lock.unlock();
  if (m_needResolveFriends) {
    // Each id encoded on its own: one holding "," must not become two.
    resolveFriends(platform, FormText::friendIds(friends), domainName);
    return;
  }
  post("kobGetTotalFriends",
       [platform, friends](IIPlatformsCallback& listener) { listener.kobGetTotalFriends(platform, friends); });
}
