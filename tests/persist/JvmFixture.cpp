/*
 * Gives the persistence tests one VM for the whole process and a separate preference folder for
 * each test. The environment starts the VM in a folder of its own; each test then switches the
 * store to a new folder and back again. Log lines go through a sink into one list shared by all
 * tests, guarded by a mutex because any thread may log.
 */
#include "JvmFixture.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>

#include "EmbeddedJvm.h"
#include "engine/base/Log.h"
#include "persist/JNIUtilities.h"

namespace kobtest {
namespace {

std::mutex g_logLock;
std::vector<std::string> g_log;

void captureLine(const char* line) {
  std::lock_guard<std::mutex> lock(g_logLock);
  g_log.emplace_back(line);
}

}  // namespace

std::string makeTempFolder() {
#ifdef KOB_TEST_TMP_ROOT
  const char* base = KOB_TEST_TMP_ROOT;
#else
  const char* base = getenv("TMPDIR");
#endif
  std::string pattern = std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/kobstore.XXXXXX";
  // mkdtemp overwrites the six X characters in place, so it needs the string's own writable
  // buffer, and the pattern then holds the real path.
  if (mkdtemp(pattern.data()) == nullptr) {
    return "";
  }
  return pattern;
}

std::string& processPrefsFolder() {
  static std::string folder;
  return folder;
}

void JvmEnvironment::SetUp() {
  m_folder = makeTempFolder();
  ASSERT_FALSE(m_folder.empty());
  processPrefsFolder() = m_folder;
  ASSERT_NE(kob::EmbeddedJvm::start(m_folder, m_flushToDisk), nullptr);
}

void JvmEnvironment::TearDown() {
  // With an error code, remove_all reports a failure there instead of throwing.
  std::error_code ignored;
  std::filesystem::remove_all(m_folder, ignored);
}

void JvmTest::SetUp() {
  ASSERT_NE(kob::JNIUtilities::getJavaVM(), nullptr) << "the test program's main starts the VM";
  m_folder = makeTempFolder();
  ASSERT_FALSE(m_folder.empty());
  ASSERT_TRUE(kob::EmbeddedJvm::usePreferenceFolder(m_folder));
  clearLog();
  engine::setLogSink(captureLine);
}

void JvmTest::TearDown() {
  engine::setLogSink(nullptr);
  // The store leaves the test's folder before that folder is deleted.
  EXPECT_TRUE(kob::EmbeddedJvm::usePreferenceFolder(processPrefsFolder()));
  std::error_code ignored;
  std::filesystem::remove_all(m_folder, ignored);
}

std::string JvmTest::preferenceFileText() const {
  std::ostringstream text;
  // A file that does not exist is skipped, so the text is empty when neither is there.
  for (const char* name : {"/preferences.txt", "/preferences.journal"}) {
    std::ifstream in(m_folder + name, std::ios::binary);
    if (in) text << in.rdbuf();
  }
  return text.str();
}

JNIEnv* JvmTest::mainEnv() {
  JNIEnv* env = nullptr;
  return kob::JNIUtilities::getJNIEnv(&env) ? env : nullptr;
}

std::vector<std::string> JvmTest::logLines() {
  std::lock_guard<std::mutex> lock(g_logLock);
  return g_log;
}

bool JvmTest::logged(const std::string& line) {
  // logLines returns a copy, so the lock is not held during the comparison.
  for (const std::string& each : logLines()) {
    if (each == line) {
      return true;
    }
  }
  return false;
}

bool JvmTest::logContains(const std::string& text) {
  for (const std::string& each : logLines()) {
    if (each.find(text) != std::string::npos) {
      return true;
    }
  }
  return false;
}

void JvmTest::clearLog() {
  std::lock_guard<std::mutex> lock(g_logLock);
  g_log.clear();
}

}  // namespace kobtest
