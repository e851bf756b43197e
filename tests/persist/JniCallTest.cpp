/*
 * Tests how the native store calls behave around the VM when something goes wrong: the utility
 * class or a method is missing, Java throws, or the calling thread is not attached. A table of
 * store operations is run through the same failure, and a helper runs work on new threads to see
 * what attachment it leaves behind. The fixture supplies the VM, a fresh preference folder and the
 * captured log, whose exact lines tell at which stage a call failed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "JvmFixture.h"
#include "persist/JNIUtilities.h"
#include "persist/SharedPreferences.h"

namespace {

using kob::JNIUtilities;
using kob::SharedPreferences;

struct StoreCall {
  const char* name;
  std::function<bool()> run;
  const char* prepareError;  ///< what the operation logs after a failed preparation
};

std::vector<StoreCall> everyStoreCall() {
  // The results are static because the lambdas outlive this function: they name these variables
  // without capturing them, where references to ordinary locals would dangle once the table is
  // returned.
  static std::string text;
  static int number;
  static int64_t big;
  static float real;
  static bool flag;
  return {
      {"getString", [] { return SharedPreferences::getString("k", "", text); }, "Error!"},
      {"getInt32", [] { return SharedPreferences::getInt32("k", 0, number); }, "Error1!"},
      {"getInt64", [] { return SharedPreferences::getInt64("k", 0, big); }, "Error!"},
      {"getFloat", [] { return SharedPreferences::getFloat("k", 0, real); }, "Error!"},
      {"getBoolean", [] { return SharedPreferences::getBoolean("k", false, flag); }, "Error!"},
      {"putString", [] { return SharedPreferences::putString("k", "v"); }, "Error!"},
      {"putInt32", [] { return SharedPreferences::putInt32("k", 1); }, "Error!"},
      {"putInt64", [] { return SharedPreferences::putInt64("k", 1); }, "Error!"},
      {"putFloat", [] { return SharedPreferences::putFloat("k", 1); }, "Error!"},
      {"putBoolean", [] { return SharedPreferences::putBoolean("k", true); }, "Error!"},
      {"remove", [] { return SharedPreferences::remove("k"); }, "Error!"},
      {"clear", [] { return SharedPreferences::clear(); }, "Error!"},
      {"protectSecret", [] { return SharedPreferences::protectSecret("p", text); }, "Error!"},
      {"revealSecret", [] { return SharedPreferences::revealSecret("enc1:AAAA", text); }, "Error!"},
  };
}

/// Runs `work` on a new native thread and reports whether that thread was
/// still attached to the VM once `work` had returned.
bool leavesThreadAttached(const std::function<void()>& work) {
  bool attached = true;
  // A new native thread starts out detached, so any attachment seen after the work was left by the
  // work itself. GetEnv only asks and does not attach. The join makes the thread's write to the
  // captured flag visible before it is returned.
  std::thread thread([&] {
    work();
    JNIEnv* env = nullptr;
    attached = JNIUtilities::getJavaVM()->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) !=
               JNI_EDETACHED;
  });
  thread.join();
  return attached;
}

/// The host without its utility class, as when the load hook found none.
class WithoutHostClass {
 public:
  WithoutHostClass() : m_kept(JNIUtilities::utilitiesClass()) { JNIUtilities::setUtilitiesClass(nullptr); }
  // Runs also when an ASSERT leaves the test early, so the tests that follow in this process get
  // their class back.
  ~WithoutHostClass() { JNIUtilities::setUtilitiesClass(m_kept); }

 private:
  jclass m_kept;
};

using JniCallTest = kobtest::JvmTest;

TEST_F(JniCallTest, AMissingClassFailsEveryCallWithItsLogLines) {
  WithoutHostClass missing;
  for (const StoreCall& call : everyStoreCall()) {
    clearLog();
    EXPECT_FALSE(call.run()) << call.name;
    // Compares the whole log, so an extra line, a missing one or another order fails too. This is
    // why the log is cleared before each call.
    EXPECT_EQ(logLines(), (std::vector<std::string>{"prepareJni2", call.prepareError})) << call.name;
  }
}

TEST_F(JniCallTest, AMissingMethodFailsWithItsName) {
  JNIEnv* env = nullptr;
  jclass clazz = nullptr;
  jmethodID method = nullptr;
  // Starts as true so that the check further down passes only if prepareJni itself sets it to
  // false, here on a thread that was attached beforehand.
  bool attached = true;
  EXPECT_FALSE(JNIUtilities::prepareJni(&env, &clazz, &method, "getPreferencesDouble",
                                        "(Ljava/lang/String;D)D", attached));
  EXPECT_EQ(logLines(), std::vector<std::string>{"prepareJni3  name: getPreferencesDouble"});
  EXPECT_FALSE(attached);
  EXPECT_FALSE(mainEnv()->ExceptionCheck()) << "the NoSuchMethodError is cleared";

  // The same with a signature that does not match the method's.
  clearLog();
  method = nullptr;
  EXPECT_FALSE(JNIUtilities::prepareJni(&env, &clazz, &method, "getPreferencesInt32", "(Ljava/lang/String;J)J",
                                        attached));
  // The line carries the method's name but not its signature, so a wrong signature logs the same
  // as a method that does not exist.
  EXPECT_TRUE(logged("prepareJni3  name: getPreferencesInt32"));
}

TEST_F(JniCallTest, AJavaExceptionIsClearedAndFailsTheCall) {
  // Like the phone's store, reading a key as another type throws ClassCastException.
  ASSERT_TRUE(SharedPreferences::putString("06_19", "not a number"));
  int number = 42;
  EXPECT_FALSE(SharedPreferences::getInt32("06_19", -1, number));
  // A failed preparation of getInt32 logs "Error1!" instead, so this line shows that the call got
  // past preparation and failed later.
  EXPECT_TRUE(logged("Error3!"));
  // An exception left pending would make most further JNI calls on this thread invalid, hence the
  // check after each failure.
  EXPECT_FALSE(mainEnv()->ExceptionCheck());

  clearLog();
  std::string text;
  // The star is not in the Base64 alphabet, so what follows the prefix cannot be decoded.
  EXPECT_FALSE(SharedPreferences::revealSecret("enc1:not*base64", text));
  EXPECT_TRUE(logged("Error!"));
  EXPECT_FALSE(mainEnv()->ExceptionCheck());

  // The next call on the same thread works.
  ASSERT_TRUE(SharedPreferences::getString("06_19", "", text));
  EXPECT_EQ(text, "not a number");
}

TEST_F(JniCallTest, AThreadAttachedForACallIsDetachedOnEveryPath) {
  // Stored as text so that one key serves two paths: getString reads it, while getInt32 on it
  // makes Java throw.
  ASSERT_TRUE(SharedPreferences::putString("text", "v"));
  const std::vector<std::pair<const char*, std::function<void()>>> paths = {
      {"success", [] {
         std::string out;
         EXPECT_TRUE(SharedPreferences::getString("text", "", out));
       }},
      {"Java exception", [] {
         int out = 0;
         EXPECT_FALSE(SharedPreferences::getInt32("text", 0, out));
       }},
      {"key not convertible", [] { EXPECT_FALSE(SharedPreferences::putString("\xff", "v")); }},
      {"missing method", [] {
         JNIEnv* env = nullptr;
         jclass clazz = nullptr;
         jmethodID method = nullptr;
         bool attached = false;
         EXPECT_FALSE(JNIUtilities::prepareJni(&env, &clazz, &method, "noSuchMethod", "()V", attached));
       }},
      {"version and channel", [] {
         JNIUtilities::getVersionCode();
         JNIUtilities::getChannelId();
       }},
  };
  for (const auto& path : paths) {
    EXPECT_FALSE(leavesThreadAttached(path.second)) << path.first;
  }
  // Comes after the loop because the paths above need the class; from here to the end of the test
  // it is gone.
  WithoutHostClass missing;
  for (const StoreCall& call : everyStoreCall()) {
    EXPECT_FALSE(leavesThreadAttached([&] { call.run(); })) << "missing class, " << call.name;
  }
}

TEST_F(JniCallTest, AnAttachedThreadStaysAttached) {
  ASSERT_NE(mainEnv(), nullptr);
  ASSERT_TRUE(SharedPreferences::putInt32("k", 1));
  EXPECT_NE(mainEnv(), nullptr) << "the thread that owns the VM is not detached by a call";
}

TEST_F(JniCallTest, ManyThreadsUseTheStoreAtOnce) {
  constexpr int kThreads = 16;
  constexpr int kWrites = 20;
  std::vector<std::thread> threads;
  // Filled to its final size before the threads start. Each thread touches only its own int, so no
  // lock is needed.
  std::vector<int> failures(kThreads, 0);
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t, &failures] {
      const std::string key = "thread" + std::to_string(t);
      for (int i = 1; i <= kWrites; ++i) {
        int back = 0;
        // No other thread writes this key, so the value read back must be the one just written.
        // The conditions stop at the first failure, which counts a round at most once.
        if (!SharedPreferences::putInt32(key, i) || !SharedPreferences::getInt32(key, 0, back) || back != i) {
          ++failures[t];
        }
      }
    });
  }
  for (std::thread& thread : threads) {
    thread.join();
  }
  for (int t = 0; t < kThreads; ++t) {
    EXPECT_EQ(failures[t], 0) << "thread " << t;
    int stored = 0;
    ASSERT_TRUE(SharedPreferences::getInt32("thread" + std::to_string(t), 0, stored));
    EXPECT_EQ(stored, kWrites);
  }
}

TEST_F(JniCallTest, VersionAndChannelComeFromTheHostSettings) {
  EXPECT_EQ(JNIUtilities::getVersionCode(), 1);
  EXPECT_EQ(JNIUtilities::getChannelId(), "desktop");
}

}  // namespace
