/*
 * Drives the Java-backed classes through their native wrappers on the test VM. Values written
 * through UserPreferences are read back, partly through SharedPreferences, to show that both work
 * on one store. Other tests provoke failures and check the log line, the cleared exception and the
 * thread's detachment, and the last one covers calls that have no Android activity behind them.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <thread>

#include "JvmFixture.h"
#include "persist/JNIUtilities.h"
#include "persist/SharedPreferences.h"
#include "persist/user/JniUtilities.h"
#include "persist/user/UserPreferences.h"

namespace {

using kob::UserPreferences;

using RegisteredClassesTest = kobtest::JvmTest;

TEST_F(RegisteredClassesTest, UserPreferencesReachTheSameStore) {
  ASSERT_TRUE(UserPreferences::putString("name", "\xe4\xb8\xad"));
  ASSERT_TRUE(UserPreferences::putInt32("count", -3));
  ASSERT_TRUE(UserPreferences::putInt64("big", int64_t{1} << 50));
  ASSERT_TRUE(UserPreferences::putFloat("ratio", 0.25f));
  ASSERT_TRUE(UserPreferences::putBoolean("flag", true));

  // Read through the other class on purpose: a store of its own behind UserPreferences would give
  // the default "" here.
  std::string text;
  ASSERT_TRUE(kob::SharedPreferences::getString("name", "", text));
  EXPECT_EQ(text, "\xe4\xb8\xad");
  int count = 0;
  int64_t big = 0;
  float ratio = 0;
  bool flag = false;
  ASSERT_TRUE(UserPreferences::getInt32("count", 0, count));
  ASSERT_TRUE(UserPreferences::getInt64("big", 0, big));
  ASSERT_TRUE(UserPreferences::getFloat("ratio", 0, ratio));
  ASSERT_TRUE(UserPreferences::getBoolean("flag", false, flag));
  EXPECT_EQ(count, -3);
  EXPECT_EQ(big, int64_t{1} << 50);
  EXPECT_EQ(ratio, 0.25f);
  EXPECT_TRUE(flag);

  ASSERT_TRUE(UserPreferences::remove("count"));
  // The default differs from the stored -3, so 9 proves that the key is gone.
  ASSERT_TRUE(UserPreferences::getInt32("count", 9, count));
  EXPECT_EQ(count, 9);
  ASSERT_TRUE(UserPreferences::clear());
  ASSERT_TRUE(UserPreferences::getString("name", "gone", text));
  EXPECT_EQ(text, "gone");
  EXPECT_FALSE(logContains("F/")) << "nothing failed";
}

TEST_F(RegisteredClassesTest, FailuresAreLoggedUnderTheClassTag) {
  int number = 0;
  // A lone 0xFF byte is not UTF-8, so no Java string is made for the key and the call stops there
  // with its own log line.
  EXPECT_FALSE(UserPreferences::getInt32("\xff", 0, number));
  EXPECT_TRUE(logged("F/com.brightquill.UserPreferences: getInt32: key == 0"));

  ASSERT_TRUE(UserPreferences::putString("text", "x"));
  // The key holds a string, so reading it as an int throws in Java. The wrapper must turn that
  // into false and clear the exception, since JNI forbids most calls while one is pending.
  EXPECT_FALSE(UserPreferences::getInt32("text", 0, number));
  EXPECT_TRUE(logged("F/com.brightquill.UserPreferences: getInt32: exception thrown"));
  EXPECT_FALSE(mainEnv()->ExceptionCheck());

  // From a thread of its own, which ends detached whatever happened.
  std::thread([] {
    int out = 0;
    EXPECT_FALSE(UserPreferences::getInt32("text", 0, out));
    // GetEnv only asks and never attaches, so it can show that the failed call above left this
    // thread detached.
    JNIEnv* env = nullptr;
    EXPECT_EQ(kob::JNIUtilities::getJavaVM()->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6),
              JNI_EDETACHED);
  }).join();
}

TEST_F(RegisteredClassesTest, TheDesktopHasNoActivityNorMarket) {
  EXPECT_EQ(kob::JniUtilities::getActivity(), nullptr);
  EXPECT_FALSE(kob::JniUtilities::viewMarketByApp("org.example.game"));
  EXPECT_FALSE(kob::JniUtilities::viewMarketByBrowser("org.example.game"));
  EXPECT_FALSE(kob::JniUtilities::viewUrl("https://example.org/"));
  EXPECT_FALSE(logContains("F/")) << "the methods are found and answer normally";
}

}  // namespace
