// One server call end to end (its thread, the signing, libcurl and json-c)
// against the same POST made with libcurl alone on the benchmark's thread,
// both to a loopback server that answers at once.
//
// A request is timed from its start until its result is there: for a call,
// until its completion has run; the call's thread ends after that, off the
// path of the result. For the bare POST, until libcurl has returned.
//
// Each runs with requests back to back (gap_us:0) and with an untimed pause
// between them (gap_us:200, gap_us:2000), as a screen spaces its calls: it
// learns of a completion on its next frame at the earliest. Back to back, a
// call starts while the last call's detached thread is still ending, which
// on a virtual machine costs more than starting the thread.
//
// BM_BarePostOnCallThread makes the bare POST on a thread started and
// handed over as a server call's is (the same start, hand-over, completion
// and release): what it adds to BM_BareCurlPost is the price of the thread
// per call; what BM_ServerCall adds to it is the call's own work (signing,
// the reply buffer, json-c, the profile update, the log lines).
//
// BM_InTurns makes the three requests in turns, one of each per iteration,
// so that all three meet the same moments of a shared machine, whose load
// moves the separate benchmarks' medians by more than the differences
// between them; its counters give each median and the ratios to the bare
// POST's.
//
// The server stands in for a machine of its own, so it gets a CPU of its own
// and the client side (this thread and the call threads it starts) the
// others. Left to itself the kernel starts nearly nine call threads in ten
// on the CPU that the server thread has just left idle, and the two then
// take turns on it, which no remote server would cost; the bare POST's
// thread, busy nearly all the time, keeps a CPU apart from the server's.
#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <sched.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "LoopbackServer.h"
#include "engine/base/Log.h"
#include "engine/base/MainThreadReleaseQueue.h"
#include "engine/base/Ref.h"
#include "net/CallParams.h"
#include "net/ErrorState.h"
#include "net/KobCurl.h"
#include "net/RequestSigning.h"
#include "net/ServerCall.h"
#include "net/ServerSettings.h"
#include "persist/PlayerState.h"
#include "rules/GameState.h"

namespace {

const char* const kReply = R"({"status":0,"num":5})";
const char* const kPlayerId = "17";
const char* const kToken = "tok-17";

void discardLine(const char*) {}

/// Runs `start` (which starts the server's thread) with this thread on the
/// last CPU it may use, so the new thread inherits that CPU alone, then moves
/// this thread to the remaining CPUs. With a single CPU nothing is moved.
template <class Start>
auto onCpuOfItsOwn(Start start) {
  cpu_set_t allowed;
  if (sched_getaffinity(0, sizeof allowed, &allowed) != 0 || CPU_COUNT(&allowed) < 2) return start();
  int serverCpu = 0;
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
    if (CPU_ISSET(cpu, &allowed)) serverCpu = cpu;
  }
  cpu_set_t serverOnly;
  CPU_ZERO(&serverOnly);
  CPU_SET(serverCpu, &serverOnly);
  sched_setaffinity(0, sizeof serverOnly, &serverOnly);
  auto started = start();
  CPU_CLR(serverCpu, &allowed);
  sched_setaffinity(0, sizeof allowed, &allowed);
  return started;
}

/// The loopback server both benchmarks talk to, and the game pointed at it.
nettest::LoopbackServer& server() {
  static nettest::LoopbackServer* instance = [] {
    setenv("no_proxy", "127.0.0.1", 1);
    kob::KobCurl::globalInit();
    // The log line per reply chunk would otherwise time the terminal.
    engine::setLogSink(discardLine);
    auto* loopback = onCpuOfItsOwn([] {
      return new nettest::LoopbackServer(
          [](nettest::LoopbackConnection& connection) { connection.send(nettest::httpResponse(200, kReply)); });
    });
    kob::ServerSettings::setHost("127.0.0.1");
    kob::ServerSettings::setPort(loopback->port());
    GameState::sharedGameState()->getPlayerState()->setToken(kToken);
    return loopback;
  }();
  return *instance;
}

using SteadyClock = std::chrono::steady_clock;

/// The screen's side: a completion that the benchmark waits for, and the
/// moment it ran.
class Completion : public engine::Ref {
 public:
  void onCallback(ErrorState* state) {
    const SteadyClock::time_point now = SteadyClock::now();
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      m_code = state->getErrorCode();
      m_completedAt = now;
      m_done = true;
    }
    // After the unlock: a waiter woken under the lock would only block
    // again on the mutex.
    m_signal.notify_one();
  }
  /// Waits for the completion; gives its code and when it ran.
  int waitAndReset(SteadyClock::time_point& completedAt) {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_signal.wait(lock, [this] { return m_done; });
    m_done = false;
    completedAt = m_completedAt;
    return m_code;
  }

 private:
  std::mutex m_mutex;
  std::condition_variable m_signal;
  bool m_done = false;
  int m_code = ErrorState::kNoResult;
  SteadyClock::time_point m_completedAt;
};

std::size_t collect(char* chunk, std::size_t size, std::size_t count, void* reply) {
  static_cast<std::string*>(reply)->append(chunk, size * count);
  return size * count;
}

/// The call's request made with libcurl alone, with the options KobCurl sets.
class BarePost {
 public:
  BarePost()
      : m_port(server().port()),
        m_address(kob::build_host_address("127.0.0.1", "get_user_money")),
        m_body(kob::build_post_fields({{"player_id", kPlayerId}}, "get_user_money", kob::ServerSettings::gameKey(),
                                      kToken, "")) {}

  /// True when the server gave the expected reply.
  bool send() const {
    CURL* curl = curl_easy_init();
    if (curl == nullptr) return false;
    std::string reply;
    char error[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(m_body.size()));
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, m_body.c_str());
    curl_easy_setopt(curl, CURLOPT_URL, m_address.c_str());
    curl_easy_setopt(curl, CURLOPT_PORT, static_cast<long>(m_port));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 10L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    const CURLcode result = curl_easy_perform(curl);
    curl_easy_cleanup(curl);
    return result == CURLE_OK && reply == kReply;
  }

 private:
  int m_port;
  std::string m_address;
  std::string m_body;
};

const BarePost& barePost() {
  static const BarePost instance;
  return instance;
}

/// A call with no texts whose work is the bare POST.
class BarePostParams : public TextCallParams<BarePostParams, 0> {};

int sendBarePost(BarePostParams&) {
  return barePost().send() ? ErrorState::kSuccess : ErrorState::kTransportFailure;
}

/// Makes one request and gives how long it took, or false when it failed.
using TimedRequest = bool (*)(Completion& completion, SteadyClock::duration& took);

bool timeBarePost(Completion&, SteadyClock::duration& took) {
  const SteadyClock::time_point start = SteadyClock::now();
  const bool sent = barePost().send();
  took = SteadyClock::now() - start;
  return sent;
}

bool timeBarePostOnCallThread(Completion& completion, SteadyClock::duration& took) {
  const SteadyClock::time_point start = SteadyClock::now();
  SteadyClock::time_point completedAt;
  const bool sent =
      startCall<BarePostParams, sendBarePost>({}, &completion, engine::memberCallback<&Completion::onCallback>()) &&
      completion.waitAndReset(completedAt) == ErrorState::kSuccess;
  took = completedAt - start;
  return sent;
}

bool timeServerCall(Completion& completion, SteadyClock::duration& took) {
  const SteadyClock::time_point start = SteadyClock::now();
  SteadyClock::time_point completedAt;
  const bool called = GameState::sharedGameState()->doGetUserMoney(
                          kPlayerId, &completion, engine::memberCallback<&Completion::onCallback>()) &&
                      completion.waitAndReset(completedAt) == ErrorState::kSuccess;
  took = completedAt - start;
  return called;
}

/// Between two requests, off the timed part: the main thread lets go of what
/// the last call's worker handed back, as the game's frame does.
void pause(const benchmark::State& state) {
  engine::drainMainThreadReleases();
  if (state.range(0) > 0) std::this_thread::sleep_for(std::chrono::microseconds(state.range(0)));
}

void runRequests(benchmark::State& state, TimedRequest request) {
  barePost();
  auto* completion = new Completion();
  for (auto _ : state) {
    SteadyClock::duration took{};
    if (!request(*completion, took)) {
      state.SkipWithError("the request failed");
      break;
    }
    state.SetIterationTime(std::chrono::duration<double>(took).count());
    pause(state);
  }
  completion->release();
}

void BM_ServerCall(benchmark::State& state) { runRequests(state, timeServerCall); }
BENCHMARK(BM_ServerCall)->ArgName("gap_us")->Arg(0)->Arg(200)->Arg(2000)->UseManualTime();

void BM_BareCurlPost(benchmark::State& state) { runRequests(state, timeBarePost); }
BENCHMARK(BM_BareCurlPost)->ArgName("gap_us")->Arg(0)->Arg(200)->Arg(2000)->UseManualTime();

void BM_BarePostOnCallThread(benchmark::State& state) { runRequests(state, timeBarePostOnCallThread); }
BENCHMARK(BM_BarePostOnCallThread)->ArgName("gap_us")->Arg(0)->Arg(200)->Arg(2000)->UseManualTime();

double medianMicros(std::vector<SteadyClock::duration> times) {
  if (times.empty()) return 0;
  std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
  return std::chrono::duration<double, std::micro>(times[times.size() / 2]).count();
}

/// Times the server call; the bare POST and the bare POST on a call's thread
/// go into the counters. Back to back is left out: each request would meet
/// the previous call's thread still ending.
void BM_InTurns(benchmark::State& state) {
  barePost();
  auto* completion = new Completion();
  const TimedRequest requests[] = {timeBarePost, timeBarePostOnCallThread, timeServerCall};
  std::vector<SteadyClock::duration> times[3];
  for (auto _ : state) {
    bool failed = false;
    for (int kind = 0; kind < 3 && !failed; ++kind) {
      SteadyClock::duration took{};
      failed = !requests[kind](*completion, took);
      times[kind].push_back(took);
      pause(state);
    }
    if (failed) {
      state.SkipWithError("a request failed");
      break;
    }
    state.SetIterationTime(std::chrono::duration<double>(times[2].back()).count());
  }
  const double bare = medianMicros(times[0]);
  state.counters["bare_us"] = bare;
  state.counters["thread_us"] = medianMicros(times[1]);
  state.counters["call_us"] = medianMicros(times[2]);
  state.counters["thread_ratio"] = bare > 0 ? medianMicros(times[1]) / bare : 0;
  state.counters["call_ratio"] = bare > 0 ? medianMicros(times[2]) / bare : 0;
  completion->release();
}
BENCHMARK(BM_InTurns)->ArgName("gap_us")->Arg(200)->Arg(2000)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
