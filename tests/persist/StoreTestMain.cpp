// The JVM-backed tests run in one VM per process, created before the first
// test (not when the tests are only listed) and never destroyed: a process
// cannot create a second one. This process's store skips the disk flush:
// nothing kills it, and a flush per change would make the many-thread tests
// slow; the kill-during-write test's writer process flushes as the app does.
#include <gtest/gtest.h>

#include "JvmFixture.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::AddGlobalTestEnvironment(new kobtest::JvmEnvironment(/*flushToDisk=*/false));
  return RUN_ALL_TESTS();
}
