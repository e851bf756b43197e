#include "net/ApiParams.h"

#include <condition_variable>
#include <mutex>

namespace {

std::mutex& handOverMutex() {
  static std::mutex instance;
  return instance;
}

std::condition_variable& handOverSignal() {
  static std::condition_variable instance;
  return instance;
}

}  // namespace

void ApiParams::wait() {
  std::unique_lock<std::mutex> lock(handOverMutex());
  handOverSignal().wait(lock, [this] { return !flag; });
}

void ApiParams::notify() {
  {
    std::lock_guard<std::mutex> lock(handOverMutex());
    flag = false;
  }
  // Every waiter shares the one condition variable, so each must look at
  // its own flag: waking only one could wake the wrong caller.
  handOverSignal().notify_all();
}
