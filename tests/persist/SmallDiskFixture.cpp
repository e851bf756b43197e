/*
 * Moves a test program into a user and mount namespace by running it again through `unshare`, then
 * gives each test a 1 MB tmpfs over its preference folder. One shared refusal text carries the
 * outcome: it starts non-empty, is cleared only in the process started inside, and decides in
 * SetUp and TearDown whether anything is mounted. Mounts stack on the folder, the tmpfs first and
 * a read-only bind over it, and come off in reverse.
 */
#include "SmallDiskFixture.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "EmbeddedJvm.h"

extern char** environ;

namespace kobtest {
namespace {

const char* const kInsideMarker = "KOB_TEST_IN_USER_NAMESPACE";
const char* const kFillerName = "/filler";

std::string& refusal() {
  // Non-empty from the start, so a program that never calls enterUserNamespace skips these tests
  // instead of trying to mount.
  static std::string text = "the program did not ask for a user namespace";
  return text;
}

/// True when `unshare -Urm true` succeeds here.
bool unshareWorks() {
  std::vector<std::string> words = {"unshare", "-Urm", "true"};
  std::vector<char*> args;
  // The pointers lead into the strings of `words`, which must stay alive and unchanged until the
  // spawn.
  for (std::string& word : words) args.push_back(word.data());
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  const int spawned = posix_spawnp(&pid, "unshare", &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return false;
  int status = 0;
  return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

void enterUserNamespace(int argc, char** argv) {
  // The variable survives the exec, so the second run stops here instead of starting itself
  // without end.
  if (std::getenv(kInsideMarker) != nullptr) {
    refusal().clear();
    return;
  }
  if (!unshareWorks()) {
    refusal() = "'unshare -Urm true' failed here (no unshare program, or no unprivileged user namespaces)";
    return;
  }
  // argv[0] may be relative or found on the path; the program's own file is not.
  std::string self(4096, '\0');
  const ssize_t length = readlink("/proc/self/exe", self.data(), self.size() - 1);
  if (length <= 0) {
    refusal() = std::string("cannot find the program's own file: ") + std::strerror(errno);
    return;
  }
  self.resize(static_cast<std::size_t>(length));
  // Set before execvp, which hands on the current environment.
  setenv(kInsideMarker, "1", 1);
  std::vector<char*> args = {const_cast<char*>("unshare"), const_cast<char*>("-Urm"), const_cast<char*>("--"),
                             self.data()};
  for (int i = 1; i < argc; ++i) args.push_back(argv[i]);
  args.push_back(nullptr);
  execvp("unshare", args.data());
  // Reached only when execvp failed, since success replaces the process. errno is read before
  // unsetenv can change it.
  refusal() = std::string("cannot run unshare: ") + std::strerror(errno);
  unsetenv(kInsideMarker);
}

const std::string& userNamespaceRefusal() { return refusal(); }

void SmallDiskTest::SetUp() {
  if (!userNamespaceRefusal().empty()) GTEST_SKIP() << userNamespaceRefusal();
  JvmTest::SetUp();
  ASSERT_EQ(mount("tmpfs", prefsFolder().c_str(), "tmpfs", 0, "size=1m"), 0) << std::strerror(errno);
  m_mounted = true;
  ASSERT_TRUE(reopen());
}

void SmallDiskTest::TearDown() {
  // googletest calls TearDown even after a skip in SetUp, when JvmTest::SetUp has not run.
  if (!userNamespaceRefusal().empty()) return;
  JvmTest::TearDown();
  // MNT_DETACH lets the unmount succeed while files in the folder are still open.
  if (m_readOnly) umount2(prefsFolder().c_str(), MNT_DETACH);
  if (m_mounted) umount2(prefsFolder().c_str(), MNT_DETACH);
  rmdir(prefsFolder().c_str());
}

void SmallDiskTest::fillDisk() {
  const std::string path = prefsFolder() + kFillerName;
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(fd, 0) << std::strerror(errno);
  // Page-sized writes, then single bytes, so that no page is left with room.
  std::vector<char> block(4096, 'f');
  while (write(fd, block.data(), block.size()) > 0) {
  }
  while (write(fd, block.data(), 1) > 0) {
  }
  // Saved first because close may overwrite errno.
  const int error = errno;
  close(fd);
  ASSERT_EQ(error, ENOSPC) << std::strerror(error);
}

void SmallDiskTest::freeDisk() { ASSERT_EQ(unlink((prefsFolder() + kFillerName).c_str()), 0); }

void SmallDiskTest::makeReadOnly() {
  const char* folder = prefsFolder().c_str();
  ASSERT_EQ(mount(folder, folder, nullptr, MS_BIND, nullptr), 0) << std::strerror(errno);
  // Set between the two mounts, so TearDown also removes the bind when the remount fails. The
  // remount is needed because Linux ignores MS_RDONLY on the first bind.
  m_readOnly = true;
  ASSERT_EQ(mount(nullptr, folder, nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr), 0) << std::strerror(errno);
}

bool SmallDiskTest::reopen() const { return kob::EmbeddedJvm::usePreferenceFolder(prefsFolder()); }

long SmallDiskTest::journalSize() const {
  struct stat info {};
  if (stat((prefsFolder() + "/preferences.journal").c_str(), &info) != 0) return 0;
  return static_cast<long>(info.st_size);
}

}  // namespace kobtest
