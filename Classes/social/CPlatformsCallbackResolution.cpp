// Friend resolution: which of the collected friends play the game, asked of
// the friend-filter address on a thread of its own and reported through the
// main-thread queue like every other answer.
#include <curl/curl.h>
#include <json/json.h>

#include <memory>
#include <utility>

#include "engine/base/Log.h"
#include "net/KobCurl.h"
#include "social/CPlatformsCallback.h"
#include "social/FormText.h"
#include "social/ReplyWriter.h"
#include "social/RequestData.h"

namespace {

// Lets unique_ptr release the handle on each way out of doPost.
struct EasyHandleCleanup {
  void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};

/// The ints of a reply array, up to the first element that is no whole
/// number; false when the reply is no JSON array at all.
bool readAnswers(const std::string& reply, std::vector<bool>& playing) {
  Json::CharReaderBuilder builder;
  const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  Json::Value root;
  std::string errors;
  if (!reader->parse(reply.data(), reply.data() + reply.size(), &root, &errors) || !root.isArray()) return false;
  for (const Json::Value& answer : root) {
    // Answers are matched to friends by position, so reading stops here instead of skipping the
    // element. With [1, 0, "x", 1] two answers are kept; skipping would give the fourth answer to
    // the third friend.
    if (!answer.isIntegral()) break;
    playing.push_back(answer.asLargestInt() != 0);
  }
  return true;
}

}  // namespace

// Copies everything the request needs while m_friendMutex is held, so the worker reads none of the
// collection's fields and a collection begun meanwhile cannot change the friends its reply is
// matched against. post and getMe take m_mutex inside this lock, which fixes the order:
// m_friendMutex first, then m_mutex. Code that nests them the other way round could deadlock.
void CPlatformsCallback::resolveFriends(int platform, const std::string& ids, const std::string& domainName) {
  std::unique_lock<std::mutex> lock(m_friendMutex);
  if (m_filterAddress.empty()) {
    engine::log("***********CPlatformsCallback resolveFriends: no friend-filter address");
    post("kobGetFriendsError", [platform](IIPlatformsCallback& listener) { listener.kobGetFriendsError(platform, false); });
    return;
  }
  auto request = std::make_unique<RequestData>();
  request->listener = this;
  request->fields = {{"other_ids", ids}, {"domain_type", domainName}, {"domain_user_id", getMe().uid}};
  request->address = m_filterAddress;
  request->platform = platform;
  request->friends = m_lstTotalFriends;
  request->friendType = m_friendType;
  lock.unlock();

  auto thread = std::make_unique<Resolution>(this, &CPlatformsCallback::onResponse);
  // The request moves into the thread object. When the start fails the listener still gets an
  // error answer, so the screen is not left waiting.
  if (!thread->start(std::move(request))) {
    engine::log("***********CPlatformsCallback resolveFriends: cannot start a thread");
    post("kobGetFriendsError", [platform](IIPlatformsCallback& listener) { listener.kobGetFriendsError(platform, false); });
    return;
  }
  std::lock_guard<std::mutex> threads(m_resolutionMutex);
  // The list keeps the thread object alive while its thread runs; reapResolutions or
  // joinResolutions takes it out later.
  m_resolutions.push_back(std::move(thread));
}

// Runs on the worker thread and turns the result of doPost into one of three reports. The listener
// called here is the one stored in the request, which resolveFriends sets to this object; the
// screen hears of it only through the queue.
void CPlatformsCallback::onResponse(RequestData* request) {
  std::string reply;
  int code = CURLE_OK;
  const bool posted = doPost(request->address, request->followRedirects, splicingParameters(request->fields),
                             m_timeoutSeconds, reply, code);
  // Replies and bodies stay out of the log: their size is enough to follow a request.
  if (posted) {
    engine::log("***********CPlatformsCallback onResponse results = %zu bytes", reply.size());
    request->listener->onCompleted(reply, request);
  } else if (code == CURLE_OPERATION_TIMEDOUT) {
    request->listener->onTimeout(request);
  } else {
    request->listener->onError(reply, request);
  }
}

std::string CPlatformsCallback::splicingParameters(const std::map<std::string, std::string>& fields) {
  return FormText::body(fields);
}

bool CPlatformsCallback::doPost(const std::string& address, bool followRedirects, const std::string& body,
                                int timeoutSeconds, std::string& reply, int& code) {
  // libcurl's lazy set-up is not safe on concurrent threads.
  kob::KobCurl::globalInit();
  std::unique_ptr<CURL, EasyHandleCleanup> handle(curl_easy_init());
  if (!handle) {
    reply = "curl init failed!";
    code = CURLE_FAILED_INIT;
    return false;
  }
  CURL* curl = handle.get();
  std::string received;
  // libcurl writes into this buffer during the transfer, so it has to outlive curl_easy_perform.
  // It starts zeroed so that an empty text means no detailed message was given.
  char errorText[CURL_ERROR_SIZE] = {};
  curl_easy_setopt(curl, CURLOPT_URL, address.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, followRedirects ? 1L : 0L);
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  if (timeoutSeconds > 0) curl_easy_setopt(curl, CURLOPT_TIMEOUT, static_cast<long>(timeoutSeconds));
  curl_easy_setopt(curl, CURLOPT_POST, 1L);
  // The explicit size keeps a body with a zero byte from being cut short. libcurl does not copy
  // the data set by CURLOPT_POSTFIELDS, so body must stay unchanged until the transfer ends.
  curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
  curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.c_str());
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, writer);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &received);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
  // Makes an HTTP status of 400 or above a failed transfer, so a server's error page is not handed
  // on as a reply.
  curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
  // The request runs on a worker thread, where libcurl must not use signals.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  const CURLcode result = curl_easy_perform(curl);
  code = result;
  if (result != CURLE_OK) {
    // Prefers the detailed message and falls back to the general text for the code. Data received
    // before the failure is dropped.
    reply = errorText[0] != '\0' ? errorText : curl_easy_strerror(result);
    return false;
  }
  reply = std::move(received);
  return true;
}

// Splits the friends into players and non-players, stores both lists, then queues the list that
// the request's friend type asks for. It runs on the worker thread, so the member lists are
// written under m_mutex.
void CPlatformsCallback::onCompleted(std::string& reply, void* request) {
  const auto* data = static_cast<const RequestData*>(request);
  const int platform = data->platform;
  engine::log("***********CPlatformsCallback onCompleted response = %zu bytes", reply.size());
  std::vector<bool> playing;
  // A reply that is no array leaves playing empty and is not reported as an error: type 0 still
  // delivers all friends, while types 1 and 2 deliver an empty list.
  if (!readAnswers(reply, playing)) engine::log("CPlatformsCallback onCompleted: the reply is no JSON array");

  PersonList gameFriends;
  PersonList invitationalFriends;
  std::size_t i = 0;
  for (const Person& person : data->friends) {
    // A short reply leaves the remaining friends in neither list. For friends A, B, C and the
    // reply [1, 0], A counts as a game friend, B as one to invite, and C appears only in the full
    // list of type 0.
    if (i >= playing.size()) break;
    (playing[i++] ? gameFriends : invitationalFriends).push_back(person);
  }
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Copied, not moved, because the switch below still needs the local lists.
    m_lstGameFriends = gameFriends;
    m_lstInvitationalFriends = invitationalFriends;
  }
  PersonList chosen;
  switch (data->friendType) {
    case 0: chosen = data->friends; break;
    case 1: chosen = std::move(gameFriends); break;
    case 2: chosen = std::move(invitationalFriends); break;
    default:
      engine::log("CPlatformsCallback onCompleted: friend type %d reports nothing", data->friendType);
      return;
  }
  post("kobGetTotalFriends", [platform, chosen](IIPlatformsCallback& listener) {
    engine::log("***********CPlatformsCallback kobGetFriends 2 platform = %d", platform);
    listener.kobGetTotalFriends(platform, chosen);
  });
}

void CPlatformsCallback::onError(std::string& error, void* request) {
  const int platform = static_cast<const RequestData*>(request)->platform;
  engine::log("***********CPlatformsCallback onError error = %s", error.c_str());
  post("kobGetFriendsError", [platform](IIPlatformsCallback& listener) { listener.kobGetFriendsError(platform, false); });
}

void CPlatformsCallback::onTimeout(void* request) {
  const int platform = static_cast<const RequestData*>(request)->platform;
  engine::log("***********CPlatformsCallback onTimeout ");
  // The true flag tells the listener that the request timed out; onError sends false for other
  // failures.
  post("kobGetFriendsError", [platform](IIPlatformsCallback& listener) { listener.kobGetFriendsError(platform, true); });
}

void CPlatformsCallback::reapResolutions() {
  std::vector<std::unique_ptr<Resolution>> done;
  {
    std::lock_guard<std::mutex> lock(m_resolutionMutex);
    for (auto it = m_resolutions.begin(); it != m_resolutions.end();) {
      // Finished threads move to a local list, so the lock is held only for this scan. erase
      // already returns the next element, which is why only the other branch advances.
      if ((*it)->finished()) {
        done.push_back(std::move(*it));
        it = m_resolutions.erase(it);
      } else {
        ++it;
      }
    }
  }
  // Joined outside the lock: the thread has only its exit left.
  done.clear();
}

void CPlatformsCallback::joinResolutions() {
  std::vector<std::unique_ptr<Resolution>> all;
  {
    std::lock_guard<std::mutex> lock(m_resolutionMutex);
    all.swap(m_resolutions);
  }
  // Destroying the objects is what waits for their threads, so this can block while a request is
  // in progress. The list was swapped out first to keep m_resolutionMutex free during the wait.
  all.clear();
}
