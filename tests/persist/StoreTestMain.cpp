// The JVM-backed tests run in one VM per process, created before the first
// test (not when the tests are only listed) and never destroyed: a process
// cannot create a second one. This process's store skips the disk flush:
// nothing kills it, and a flush per change would make the many-thread tests
// slow; the kill-during-write test's writer process flushes as the app does.
#include <gtest/gtest.h>

#include <filesystem>

#include "EmbeddedJvm.h"
#include "JvmFixture.h"

namespace {

class JvmEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    m_folder = kobtest::makeTempFolder();
    ASSERT_FALSE(m_folder.empty());
    kobtest::processPrefsFolder() = m_folder;
    ASSERT_NE(kob::EmbeddedJvm::start(m_folder, /*flushToDisk=*/false), nullptr);
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(m_folder, ignored);
  }

 private:
  std::string m_folder;
};

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::AddGlobalTestEnvironment(new JvmEnvironment);
  return RUN_ALL_TESTS();
}
