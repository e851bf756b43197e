// One server call end to end (its thread, the signing, libcurl and json-c)
// against the same POST made with libcurl alone on the benchmark's thread,
// both to a loopback server that answers at once.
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

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "LoopbackServer.h"
#include "engine/base/Log.h"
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

/// The untimed pause after a request, in microseconds (the benchmark's argument).
void pauseAfterRequest(benchmark::State& state) {
  if (state.range(0) == 0) return;
  state.PauseTiming();
  std::this_thread::sleep_for(std::chrono::microseconds(state.range(0)));
  state.ResumeTiming();
}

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

/// The screen's side: a completion that the benchmark waits for.
class Completion : public engine::Ref {
 public:
  void onCallback(ErrorState* state) {
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      m_code = state->getErrorCode();
      m_done = true;
    }
    // After the unlock: a waiter woken under the lock would only block
    // again on the mutex.
    m_signal.notify_one();
  }
  int waitAndReset() {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_signal.wait(lock, [this] { return m_done; });
    m_done = false;
    return m_code;
  }

 private:
  std::mutex m_mutex;
  std::condition_variable m_signal;
  bool m_done = false;
  int m_code = ErrorState::kNoResult;
};

void BM_ServerCall(benchmark::State& state) {
  server();
  GameState* game = GameState::sharedGameState();
  auto* completion = new Completion();
  for (auto _ : state) {
    if (!game->doGetUserMoney(kPlayerId, completion, engine::memberCallback<&Completion::onCallback>()) ||
        completion->waitAndReset() != ErrorState::kSuccess) {
      state.SkipWithError("the call failed");
      break;
    }
    pauseAfterRequest(state);
  }
  completion->release();
}
BENCHMARK(BM_ServerCall)->ArgName("gap_us")->Arg(0)->Arg(200)->Arg(2000)->UseRealTime();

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

void BM_BareCurlPost(benchmark::State& state) {
  const BarePost& post = barePost();
  for (auto _ : state) {
    if (!post.send()) {
      state.SkipWithError("the post failed");
      break;
    }
    pauseAfterRequest(state);
  }
}
BENCHMARK(BM_BareCurlPost)->ArgName("gap_us")->Arg(0)->Arg(200)->Arg(2000)->UseRealTime();

/// A call with no texts whose work is the bare POST.
class BarePostParams : public TextCallParams<BarePostParams, 0> {};

int sendBarePost(BarePostParams&) {
  return barePost().send() ? ErrorState::kSuccess : ErrorState::kTransportFailure;
}

void BM_BarePostOnCallThread(benchmark::State& state) {
  barePost();
  auto* completion = new Completion();
  for (auto _ : state) {
    if (!startCall<BarePostParams, sendBarePost>({}, completion, engine::memberCallback<&Completion::onCallback>()) ||
        completion->waitAndReset() != ErrorState::kSuccess) {
      state.SkipWithError("the post failed");
      break;
    }
    pauseAfterRequest(state);
  }
  completion->release();
}
BENCHMARK(BM_BarePostOnCallThread)->ArgName("gap_us")->Arg(0)->Arg(200)->Arg(2000)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
