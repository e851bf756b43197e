#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "engine/base/MainThread.h"
#include "engine/base/MainThreadReleaseQueue.h"
#include "engine/base/Ref.h"
#include "net/ErrorState.h"
#include "rules/GameState.h"

namespace nettest {

/// A screen stand-in: the target of server calls, recording what each
/// completion saw. Create with `new`; the test owns the first reference.
class CallRecorder : public engine::Ref {
 public:
  CallRecorder() = default;

  /// The completion member: records the code and where it ran.
  void onCallback(ErrorState* state) {
    std::lock_guard<std::mutex> lock(m_mutex);
    ++m_calls;
    m_code = state->getErrorCode();
    m_onMainThread = engine::isMainThread();
    m_stateReferences = state->getReferenceCount();
    m_targetReferences = getReferenceCount();
    m_done.notify_all();
  }

  static GameState::ServerCallback callback() { return engine::memberCallback<&CallRecorder::onCallback>(); }

  /// Waits for the first completion; false when none came within `limit`.
  bool waitForCompletion(std::chrono::seconds limit = std::chrono::seconds(20)) {
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_done.wait_for(lock, limit, [this] { return m_calls > 0; });
  }

  /// Waits until the calls' references are dropped, so that only the test's
  /// own is left; false when they were not within `limit`. Workers hand
  /// theirs to the main thread, so on the main thread this drains what they
  /// handed over, as a frame would.
  bool waitUntilReleased(std::chrono::seconds limit = std::chrono::seconds(20)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (true) {
      if (engine::isMainThread()) engine::drainMainThreadReleases();
      if (getReferenceCount() <= 1) break;
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }

  int calls() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_calls;
  }
  int code() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_code;
  }
  bool ranOnMainThread() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_onMainThread;
  }
  /// References of the ErrorState and of this target during the completion.
  unsigned int stateReferences() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_stateReferences;
  }
  unsigned int targetReferences() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_targetReferences;
  }

 private:
  ~CallRecorder() override = default;

  mutable std::mutex m_mutex;
  std::condition_variable m_done;
  int m_calls = 0;
  int m_code = ErrorState::kNoResult;
  bool m_onMainThread = false;
  unsigned int m_stateReferences = 0;
  unsigned int m_targetReferences = 0;
};

/// A reference held by the test, dropped at the end of the scope.
struct RecorderHandle {
  RecorderHandle() : recorder(new CallRecorder()) {}
  ~RecorderHandle() { recorder->release(); }
  RecorderHandle(const RecorderHandle&) = delete;
  RecorderHandle& operator=(const RecorderHandle&) = delete;
  CallRecorder* operator->() const { return recorder; }
  CallRecorder* recorder;
};

}  // namespace nettest
