#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "EmbeddedJvm.h"
#include "JvmFixture.h"
#include "engine/base/Random.h"
#include "persist/SharedPreferences.h"
#include "persist/sgpgz.h"

extern char** environ;

namespace {

/// A store_writer process on the test's preference folder, its output on a pipe.
class Writer {
 public:
  explicit Writer(const std::string& folder) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
      return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    std::string program = KOB_STORE_WRITER;
    std::string folderArgument = folder;
    char* args[] = {program.data(), folderArgument.data(), nullptr};
    if (posix_spawn(&m_pid, program.c_str(), &actions, nullptr, args, environ) != 0) {
      m_pid = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    m_output = pipeEnds[0];
  }
  ~Writer() {
    if (m_pid > 0) {
      kill(m_pid, SIGKILL);
      waitpid(m_pid, nullptr, 0);
    }
    if (m_output >= 0) {
      close(m_output);
    }
  }

  bool started() const { return m_pid > 0; }

  /// Reads output until a whole line "ready" and the first completed round
  /// arrive, so that the kill lands in the middle of the write loop rather
  /// than while the writer's first writes are still warming up; false if the
  /// writer ends first.
  bool waitUntilWriting() {
    for (;;) {
      const size_t ready = m_text.find("ready\n");
      if (ready != std::string::npos && m_text.find('\n', ready + 6) != std::string::npos) {
        return true;
      }
      if (!readMore()) {
        return false;
      }
    }
  }

  /// SIGKILLs the writer and gives the last round it completed (-1 for none after "ready").
  int killAndGetLastRound() {
    kill(m_pid, SIGKILL);
    int status = 0;
    waitpid(m_pid, &status, 0);
    m_pid = -1;
    while (readMore()) {
    }
    int last = -1;
    size_t start = m_text.find("ready\n") + 6;
    for (size_t end; (end = m_text.find('\n', start)) != std::string::npos; start = end + 1) {
      last = std::atoi(m_text.substr(start, end - start).c_str());
    }
    return last;
  }

 private:
  bool readMore() {
    char buffer[4096];
    const ssize_t count = read(m_output, buffer, sizeof buffer);
    if (count <= 0) {
      return false;
    }
    m_text.append(buffer, static_cast<size_t>(count));
    return true;
  }

  pid_t m_pid = -1;
  int m_output = -1;
  std::string m_text;
};

class KillDuringWriteTest : public kobtest::JvmTest {
 protected:
  /// The record as stored, checked without the side effect of a failed check
  /// (which would clear the store); gives field 1.
  void expectVerifies(const std::string& key, int& round) {
    std::string stored;
    ASSERT_TRUE(kob::SharedPreferences::getString(key, "", stored));
    ASSERT_GT(stored.size(), 33u) << key;
    const std::string value = stored.substr(0, stored.size() - 33);
    ASSERT_EQ(stored.substr(stored.size() - 33), "|" + sgpgz::signatureOf(value)) << key << ": " << stored;
    ASSERT_TRUE(sgpgz::GetIntByString(value, 1, round));
  }
};

TEST_F(KillDuringWriteTest, EveryRecordVerifiesOrHoldsItsPreviousValue) {
  constexpr int kKills = 20;
  int previousUser = 0;
  int previousLevel = 0;
  int roundsSeen = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    Writer writer(prefsFolder());
    ASSERT_TRUE(writer.started());
    ASSERT_TRUE(writer.waitUntilWriting()) << "the writer ended before writing";
    std::this_thread::sleep_for(std::chrono::microseconds(engine::nextRandom() % 30000));
    const int lastRound = writer.killAndGetLastRound();

    // What the next start of the app reads.
    ASSERT_TRUE(kob::EmbeddedJvm::usePreferenceFolder(prefsFolder()));
    int userRound = 0;
    int levelRound = 0;
    expectVerifies("User", userRound);
    expectVerifies("Level7", levelRound);
    // A writer continues from the round in "User"; the change in flight when
    // the kill came is either fully there or not at all.
    const int inFlight = (lastRound >= 0 ? lastRound : previousUser) + 1;
    const int userBefore = lastRound >= 0 ? lastRound : previousUser;
    const int levelBefore = lastRound >= 0 ? lastRound : previousLevel;
    EXPECT_TRUE(userRound == userBefore || userRound == inFlight) << userRound << " after " << userBefore;
    EXPECT_TRUE(levelRound == levelBefore || levelRound == inFlight) << levelRound << " after " << levelBefore;
    roundsSeen += userRound - previousUser;
    previousUser = userRound;
    previousLevel = levelRound;
  }
  EXPECT_GT(roundsSeen, 0) << "the kills should land among the writes, not before them";
}

}  // namespace
