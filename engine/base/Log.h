#pragma once

namespace engine {

/// Receives one finished log line (no trailing newline).
using LogSink = void (*)(const char* line);

/// The engine's log function: printf-style, one line per call.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

/// Routes log lines to `sink`; nullptr restores the default (standard error).
void setLogSink(LogSink sink);

}  // namespace engine
