#pragma once

#include <gtest/gtest.h>
#include <jni.h>

#include <string>
#include <vector>

namespace kobtest {

/// A fresh temporary folder; the caller removes it.
std::string makeTempFolder();

/// The preference folder the program's VM started with; tests that use no
/// fixture share it, and JvmTest returns to it after each test.
std::string& processPrefsFolder();

/// Starts the program's VM before the first test (not when the tests are
/// only listed) in a preference folder of its own, removed at the end.
class JvmEnvironment : public ::testing::Environment {
 public:
  explicit JvmEnvironment(bool flushToDisk) : m_flushToDisk(flushToDisk) {}
  void SetUp() override;
  void TearDown() override;

 private:
  bool m_flushToDisk;
  std::string m_folder;
};

/// A test against the real host store in the process's VM (started by the
/// test program's main), in a preference folder of its own, with the log captured.
class JvmTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  const std::string& prefsFolder() const { return m_folder; }
  /// The preference file's bytes as they are on disk ("" when there is none).
  std::string preferenceFileText() const;
  /// The environment of the test's own thread, which the VM was created on.
  static JNIEnv* mainEnv();

  static std::vector<std::string> logLines();
  static bool logged(const std::string& line);
  static bool logContains(const std::string& text);
  static void clearLog();

 private:
  std::string m_folder;
};

}  // namespace kobtest
