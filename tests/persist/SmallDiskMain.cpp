// The store on a full disk and in a read-only folder. Root ignores a folder's
// mode bits, and the test machines run as root: the program runs in a user
// namespace of its own, where it may mount a small file system and a
// read-only folder, and starts its VM there.
#include <gtest/gtest.h>

#include "JvmFixture.h"
#include "SmallDiskFixture.h"

int main(int argc, char** argv) {
  kobtest::enterUserNamespace(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::AddGlobalTestEnvironment(new kobtest::JvmEnvironment(/*flushToDisk=*/true));
  return RUN_ALL_TESTS();
}
