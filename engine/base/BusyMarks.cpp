/*
 * Keeps the marked owners in one shared list, compared by address and never dereferenced. Marks do
 * not nest: marking an owner twice adds one entry, and a single markIdle removes it.
 */
#include "engine/base/BusyMarks.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

std::vector<const void*>& owners() {
  static std::vector<const void*> marked;
  return marked;
}

}  // namespace

void markBusy(const void* owner) {
  std::vector<const void*>& marked = owners();
  if (std::find(marked.begin(), marked.end(), owner) == marked.end()) marked.push_back(owner);
}

void markIdle(const void* owner) {
  std::vector<const void*>& marked = owners();
  marked.erase(std::remove(marked.begin(), marked.end(), owner), marked.end());
}

bool isBusy() { return !owners().empty(); }

int busyOwnerCount() { return static_cast<int>(owners().size()); }

}  // namespace engine
