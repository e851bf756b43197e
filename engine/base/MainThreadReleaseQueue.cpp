#include "engine/base/MainThreadReleaseQueue.h"

#include <mutex>
#include <vector>

#include "engine/base/Assert.h"
#include "engine/base/MainThread.h"
#include "engine/base/Ref.h"

namespace engine {
namespace {

struct ReleaseQueue {
  std::mutex mutex;
  std::vector<Ref*> objects;  ///< one queued reference each; guarded by mutex
};

ReleaseQueue& releaseQueue() {
  // Never destroyed: detached workers may still hand objects over at exit.
  static ReleaseQueue* s_queue = new ReleaseQueue();
  return *s_queue;
}

}  // namespace

void releaseOnMainThread(Ref* object) {
  if (object == nullptr) return;
  if (isMainThread()) {
    object->release();
    return;
  }
  ReleaseQueue& queue = releaseQueue();
  std::lock_guard<std::mutex> lock(queue.mutex);
  queue.objects.push_back(object);
}

std::size_t drainMainThreadReleases() {
  // Released on another thread, a screen would die there: keep them (leak) instead.
  if (!KOB_ASSERT(isMainThread())) return 0;
  std::vector<Ref*> draining;
  {
    ReleaseQueue& queue = releaseQueue();
    std::lock_guard<std::mutex> lock(queue.mutex);
    draining.swap(queue.objects);
  }
  // Outside the lock: a destructor may hand over objects of its own.
  for (Ref* object : draining) object->release();
  return draining.size();
}

std::size_t pendingMainThreadReleases() {
  ReleaseQueue& queue = releaseQueue();
  std::lock_guard<std::mutex> lock(queue.mutex);
  return queue.objects.size();
}

}  // namespace engine
