#include "net/ServerCall.h"

#include <errno.h>
#include <pthread.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <new>
#include <thread>

#include "engine/base/Log.h"
#include "engine/base/MainThreadReleaseQueue.h"
#include "engine/base/SharedStateLock.h"
#include "net/CallParams.h"
#include "net/JsonReply.h"
#include "net/KobCurl.h"
#include "net/ServerSettings.h"
#include "persist/PlayerState.h"
#include "rules/GameState.h"

namespace {

struct WorkerStart {
  CallParams* params;  ///< the worker's reference
  int (*work)(CallParams& params);
};

std::atomic<int> g_runningCalls{0};
std::atomic<bool> g_refuseThreads{false};

void* runWorker(void* argument) {
  std::unique_ptr<WorkerStart> start(static_cast<WorkerStart*>(argument));
  CallParams* params = start->params;
  params->notify();
  const int code = start->work(*params);
  if (ErrorState* state = ErrorState::stateWithParams(code)) {
    params->invokeCallback(state);
    // A completion that kept the state shares it with its screen.
    engine::releaseOnMainThread(state);
  } else {
    engine::log("==========no memory for the result of a server call==========");
  }
  // Ours may be the last reference of the target, a screen closed while the
  // call ran: it must die on the main thread.
  engine::releaseOnMainThread(params);
  g_runningCalls.fetch_sub(1);
  return nullptr;
}

void logOutcome(const std::string& method, int code, const std::string& transportError) {
  if (code == ErrorState::kSuccess) {
    engine::log("==========%s ok==========", method.c_str());
  } else if (!transportError.empty()) {
    // libcurl's own message: it names the failure, never the reply.
    engine::log("==========%s failed: %d (%s)==========", method.c_str(), code, transportError.c_str());
  } else {
    engine::log("==========%s failed: %d==========", method.c_str(), code);
  }
}

}  // namespace

int runServerRequest(const ServerRequest& request, const ReplyHandler& onReply) {
  const std::string host = kob::ServerSettings::host();
  if (host.empty()) {
    // No server is set up: the call fails at once, as one nobody answers.
    logOutcome(request.method, ErrorState::kTransportFailure, "no game server");
    return ErrorState::kTransportFailure;
  }
  kob::KobCurl curl;
  curl.setKey(kob::ServerSettings::gameKey());
  if (request.signedWithToken) curl.setToken(currentToken());

  std::string reply;
  const int result = curl.sendAndReceive(host, kob::ServerSettings::port(),
                                         request.fields, request.method, reply, "");
  int code = ErrorState::kTransportFailure;
  std::string transportError;
  if (result == kob::KobCurl::kTimedOut) {
    code = request.timeoutCode;
    transportError = reply;
  } else if (result != kob::KobCurl::kSuccess) {
    transportError = reply;
  } else {
    JsonReply parsed;
    if (parsed.parse(reply)) {
      auto lock = engine::lockSharedState();
      code = onReply(parsed, parsed.getInt("status"));
    } else {
      transportError = parsed.error();
    }
  }
  logOutcome(request.method, code, transportError);
  return code;
}

int applyOnSuccess(int status, const std::function<void()>& changes) {
  if (status == ErrorState::kSuccess) changes();
  return status;
}

bool startServerCall(CallParams* params, int (*work)(CallParams& params)) {
  if (params == nullptr) return false;
  // The caller keeps its own reference until the hand-over is done: the
  // worker may finish and drop its reference before wait() returns.
  params->retain();
  auto* start = new (std::nothrow) WorkerStart{params, work};
  int failure = start == nullptr ? -1 : 0;
  if (failure == 0 && g_refuseThreads.load()) failure = EAGAIN;
  if (failure == 0) {
    g_runningCalls.fetch_add(1);
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
    pthread_t thread;
    failure = pthread_create(&thread, &attributes, runWorker, start);
    pthread_attr_destroy(&attributes);
    if (failure != 0) g_runningCalls.fetch_sub(1);
  }
  if (failure != 0) {
    engine::log("==========cannot start a server call thread: %d==========", failure);
    delete start;
    params->release();
    engine::releaseOnMainThread(params);
    return false;
  }
  params->wait();
  // The worker may be done already, leaving ours the last reference: a call
  // started off the main thread hands it back there.
  engine::releaseOnMainThread(params);
  return true;
}

int runningServerCalls() { return g_runningCalls.load(); }

void refuseServerCallThreads(bool refuse) { g_refuseThreads = refuse; }

bool waitForServerCalls(double seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (g_runningCalls.load() > 0) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

std::string currentToken() { return GameState::sharedGameState()->getPlayerState()->getToken(); }

std::string currentPlayerId() { return GameState::sharedGameState()->getPlayerState()->getPlayerId(); }
