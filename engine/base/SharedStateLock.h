#pragma once

#include <mutex>
#include <utility>

namespace engine {

/// The one lock of the values that worker threads write and the main thread
/// reads: the profile's server-given fields, the price, purchase, rank and
/// battle tables. Writers hold it while they change them, and readers take
/// copies under it, so a screen polling a table never sees one half-written.
/// Workers hold it while they read the token and apply a reply, so calls that
/// finish together never lose one another's changes. Recursive, so a getter
/// or setter may run inside a reply's changes. Taken before the record lock
/// of the signed records, never after it.
std::unique_lock<std::recursive_mutex> lockSharedState();

/// A copy of a shared value, taken under the lock.
template <typename T>
T readShared(const T& value) {
  auto lock = lockSharedState();
  return value;
}

/// Sets a shared value under the lock.
template <typename T, typename U>
void writeShared(T& field, U&& value) {
  auto lock = lockSharedState();
  field = std::forward<U>(value);
}

}  // namespace engine
