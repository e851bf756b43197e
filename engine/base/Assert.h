#pragma once

namespace engine {

/// Reports a failed programming check: shows the message box titled
/// "Assert error" with "<file> function:<function> line:<line>".
void reportAssertFailure(const char* file, const char* function, int line);

}  // namespace engine

/// Checks a condition the code relies on. A failure is reported and the
/// program goes on, so the expression also yields the result, for the caller
/// to decide what to do next: `if (!KOB_ASSERT(path)) return false;`.
#define KOB_ASSERT(condition) \
  (static_cast<bool>(condition) ? true \
                                : (::engine::reportAssertFailure(__FILE__, __func__, __LINE__), false))
