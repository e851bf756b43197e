#pragma once

#include <condition_variable>
#include <mutex>

namespace kob {

/// A counting semaphore: `post` adds one, `wait` blocks until it can take one.
class KobSemaphore {
 public:
  explicit KobSemaphore(unsigned initial = 0) : m_count(initial) {}
  KobSemaphore(const KobSemaphore&) = delete;
  KobSemaphore& operator=(const KobSemaphore&) = delete;

  void post();
  void wait();

 private:
  std::mutex m_mutex;
  std::condition_variable m_available;
  unsigned m_count;
};

}  // namespace kob
