/*
 * Returns one process-wide mutex already locked; the caller must keep the result, since dropping
 * it unlocks at once.
 */
#include "net/ServerState.h"

std::unique_lock<std::recursive_mutex> lockServerState() {
  static std::recursive_mutex instance;
  return std::unique_lock<std::recursive_mutex>(instance);
}
