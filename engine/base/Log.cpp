/*
 * Formats each message into a stack buffer and hands it to an atomically swappable sink.
 */
#include "engine/base/Log.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>

namespace engine {
namespace {

void writeToStderr(const char* line) { std::fprintf(stderr, "%s\n", line); }

std::atomic<LogSink> g_sink{writeToStderr};

}  // namespace

void log(const char* format, ...) {
  // A longer message is cut to 2047 characters plus the terminator.
  char line[2048];
  va_list args;
  va_start(args, format);
  std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  g_sink.load()(line);
}

void setLogSink(LogSink sink) { g_sink.store(sink ? sink : writeToStderr); }

}  // namespace engine
