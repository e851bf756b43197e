#pragma once

#include <mutex>

/// The one lock of what server-call workers read and write besides the
/// records: the profile, the price, rank and battle tables. Workers hold it
/// while they read the token and apply a reply, so calls that finish together
/// never lose one another's changes. Recursive, so the table operations that
/// take it may run inside a reply's changes. Taken before the record lock,
/// never after it.
std::unique_lock<std::recursive_mutex> lockServerState();
