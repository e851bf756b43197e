#pragma once

#include <functional>
#include <string>

#include "net/CallParams.h"
#include "net/ErrorState.h"
#include "net/RequestSigning.h"

class JsonReply;

/// One request of a server call.
struct ServerRequest {
  std::string method;  ///< the server's method name, e.g. "login"
  kob::RequestFields fields;
  bool signedWithToken = true;              ///< the profile's token goes into the checksum
  int timeoutCode = ErrorState::kTimedOut;  ///< what a request that timed out gives
};

/// What a call does with a reply that is a JSON object: applies its changes
/// and gives the code the caller receives. Runs with the shared state
/// locked (engine::lockSharedState).
using ReplyHandler = std::function<int(const JsonReply& reply, int status)>;

/// Sends `request` to the game server and gives the code the caller
/// receives: the time-out code, -1 for any other transport failure or a
/// reply that is no JSON object, else what `onReply` makes of the reply and
/// its "status" (0 when absent).
int runServerRequest(const ServerRequest& request, const ReplyHandler& onReply);

/// The code of a reply for a call whose only changes come with status 0.
int applyOnSuccess(int status, const std::function<void()>& changes);

/// Runs `work` for `params` on a new detached thread, which then calls the
/// completion member with the code `work` gives and hands what it holds (the
/// parameter object, with the target, and the ErrorState) back to the main
/// thread to release (engine::releaseOnMainThread).
/// Takes over the caller's one reference to `params` and returns once the
/// thread has it. When no thread can be started, releases `params` and
/// returns false: no completion will come.
bool startServerCall(CallParams* params, int (*work)(CallParams& params));

/// Tests: while `refuse` holds, every thread start fails as on a system out
/// of threads, so a screen's way out of a call that cannot start is tried.
void refuseServerCallThreads(bool refuse);

/// Server call threads started and not yet finished.
int runningServerCalls();
/// Waits until no server call thread runs, at most `seconds`; false when
/// some still run. For the end of a program or a test, whose statics a
/// thread still running would use after they are gone.
bool waitForServerCalls(double seconds);

/// Starts a call: a new `Params` with the call's texts, the target and its
/// completion member, handed to a thread that runs `Work` on it.
template <class Params, int (*Work)(Params&)>
bool startCall(const typename Params::Texts& texts, engine::Ref* target, CallParams::Callback callback) {
  return startServerCall(Params::ownedWithParams(texts, target, callback),
                         [](CallParams& base) { return Work(static_cast<Params&>(base)); });
}

/// The player's token and id as the profile holds them now.
std::string currentToken();
std::string currentPlayerId();
