#pragma once

#include <string>

#include "JvmFixture.h"

namespace kobtest {

/// Runs the rest of the program as root of a user and mount namespace of its
/// own (`unshare -Urm`), where a test may mount a small file system or a
/// read-only folder without being root: the program starts itself again
/// inside one. Returns only when it runs inside, or when the kernel refuses
/// the namespace (then `userNamespaceRefusal()` says why).
void enterUserNamespace(int argc, char** argv);

/// Empty inside the namespace; otherwise why there is none.
const std::string& userNamespaceRefusal();

/// A test against the real host store whose preference folder is a 1 MB
/// file system of its own, which the test can fill up or make read-only.
/// Skipped, with the reason, where the kernel refuses a user namespace.
class SmallDiskTest : public JvmTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  /// Fills the folder's file system to the last byte with a file of its own.
  void fillDisk();
  /// Removes what fillDisk wrote.
  void freeDisk();
  /// Mounts the folder read-only over itself; the store's files already open
  /// stay writable, so reopen the store after it.
  void makeReadOnly();

  /// Opens the store afresh from its files, as the next start would.
  bool reopen() const;
  /// The size in bytes of the store's journal file.
  long journalSize() const;

 private:
  bool m_mounted = false;
  bool m_readOnly = false;
};

}  // namespace kobtest
