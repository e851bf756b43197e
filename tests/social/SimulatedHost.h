#pragma once

#include <string>

namespace socialtest {

/// The test controls of the Java host's simulated platform and payment,
/// called through JNI on the calling thread.
class SimulatedHost {
 public:
  /// SimulatedPlatform.setBehaviour: e.g. "login=cancel", "reset".
  static bool setBehaviour(const std::string& text);
  /// The five texts of the last publish, joined by newlines.
  static std::string lastPublished();
  /// A Java system property, which the host settings read at each use.
  static bool setProperty(const std::string& name, const std::string& value);
  static bool clearProperty(const std::string& name);
};

}  // namespace socialtest
