#pragma once

#include <jni.h>

#include <string>

namespace kob {

/// A Java VM inside a native program (tests, benchmarks, tools), set up the
/// way the phone app's process is: the host classes on the class path, and
/// the library loaded by Java so that its load hook and nativeInit entries run.
class EmbeddedJvm {
 public:
  /// Starts the process's VM once (later calls give the same VM) with the
  /// host's class path and `-Xrs`, the preference folder `prefsFolder`, and
  /// loads the library. nullptr (with the reason on standard error) on failure.
  static JavaVM* start(const std::string& prefsFolder, bool flushToDisk = true);

  /// Points the host's store at another folder, read afresh from its file.
  static bool usePreferenceFolder(const std::string& folder);

  /// Turns the store's disk flush of each change on or off (measurements).
  static bool setFlushToDisk(bool flush);
};

}  // namespace kob
