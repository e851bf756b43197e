#include "engine/base/Clock.h"

#include <ctime>
#include <mutex>
#include <utility>

namespace engine {
namespace {

// Server-call threads read the clock while a test may be replacing it.
std::mutex& clockMutex() {
  static std::mutex s_mutex;
  return s_mutex;
}

ClockSource& source() {
  static ClockSource s_source;
  return s_source;
}

}  // namespace

long now() {
  std::lock_guard<std::mutex> lock(clockMutex());
  const ClockSource& custom = source();
  return custom ? custom() : static_cast<long>(std::time(nullptr));
}

void setClock(ClockSource replacement) {
  std::lock_guard<std::mutex> lock(clockMutex());
  source() = std::move(replacement);
}

}  // namespace engine
