/*
 * Keeps the count under the mutex, so a post made before anyone waits is not lost.
 */
#include "data/KobSemaphore.h"

namespace kob {

void KobSemaphore::post() {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    ++m_count;
  }
  m_available.notify_one();
}

void KobSemaphore::wait() {
  std::unique_lock<std::mutex> lock(m_mutex);
  m_available.wait(lock, [this] { return m_count > 0; });
  --m_count;
}

}  // namespace kob
