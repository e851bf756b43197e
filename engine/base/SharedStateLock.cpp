#include "engine/base/SharedStateLock.h"

namespace engine {

std::unique_lock<std::recursive_mutex> lockSharedState() {
  // Never destroyed: detached workers may still take it while the process exits.
  static std::recursive_mutex* s_instance = new std::recursive_mutex();
  return std::unique_lock<std::recursive_mutex>(*s_instance);
}

}  // namespace engine
