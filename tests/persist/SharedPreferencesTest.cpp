/*
 * Checks the key-value store through SharedPreferences, with the file behind it as the real
 * subject. A typical test writes values, calls reopen() to load the store afresh from its folder,
 * and then reads, so that a value living only in memory would be missed. Others look at the log,
 * where the values of record keys must not appear, and at input the store has to refuse. The
 * getters report success apart from the value, which is why results are asserted first and out
 * values compared afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <string>

#include "EmbeddedJvm.h"
#include "JvmFixture.h"
#include "persist/SharedPreferences.h"

namespace {

using kob::SharedPreferences;

// A test must call reopen() between writing and reading if it means to test the file; without it
// the read could be answered from memory.
class SharedPreferencesTest : public kobtest::JvmTest {
 protected:
  /// What a second process would read: the store loaded afresh from its file.
  void reopen() { ASSERT_TRUE(kob::EmbeddedJvm::usePreferenceFolder(prefsFolder())); }
};

TEST_F(SharedPreferencesTest, EveryTypeRoundTripsThroughTheFile) {
  // The texts hold what a line-based file could trip over: line breaks, backslashes, a backslash
  // followed by a letter that could pass for an escape, an empty value, and a character that takes
  // two UTF-16 units in Java.
  const std::string texts[] = {
      "", "plain", "two words", "line\nbreak\r\n", "back\\slash \\s", "0|1|1||400|" + std::string(32, 'f'),
      "\xe4\xb8\xad\xe6\x96\x87", "\xf0\x9f\x98\x80 outside the basic plane", std::string(5000, 'x'),
  };
  for (size_t i = 0; i < std::size(texts); ++i) {
    ASSERT_TRUE(SharedPreferences::putString("text" + std::to_string(i), texts[i]));
  }
  const int ints[] = {0, -1, 1, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
  const int64_t longs[] = {0, -1, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max()};
  // Includes the edges where a decimal form easily loses something: the sign of zero, the smallest
  // denormal, the largest value and infinity.
  const float floats[] = {0.0f, -0.0f, 1.5f, -3.25e-20f, std::numeric_limits<float>::max(),
                          std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::infinity()};
  for (size_t i = 0; i < std::size(ints); ++i) {
    ASSERT_TRUE(SharedPreferences::putInt32("int" + std::to_string(i), ints[i]));
  }
  for (size_t i = 0; i < std::size(longs); ++i) {
    ASSERT_TRUE(SharedPreferences::putInt64("long" + std::to_string(i), longs[i]));
  }
  for (size_t i = 0; i < std::size(floats); ++i) {
    ASSERT_TRUE(SharedPreferences::putFloat("float" + std::to_string(i), floats[i]));
  }
  ASSERT_TRUE(SharedPreferences::putBoolean("yes", true));
  ASSERT_TRUE(SharedPreferences::putBoolean("no", false));
  // In the journal a space divides type, key and value and a line break ends the change, so a key
  // with both must be escaped as well as a value.
  ASSERT_TRUE(SharedPreferences::putString("key with spaces\nand a break", "v"));
  reopen();

  for (size_t i = 0; i < std::size(texts); ++i) {
    // Neither this text nor the default is among the stored ones, so a lost key cannot pass as a
    // match.
    std::string out = "unchanged";
    ASSERT_TRUE(SharedPreferences::getString("text" + std::to_string(i), "default", out));
    EXPECT_EQ(out, texts[i]) << "text " << i;
  }
  for (size_t i = 0; i < std::size(ints); ++i) {
    int out = 7;
    ASSERT_TRUE(SharedPreferences::getInt32("int" + std::to_string(i), 7, out));
    EXPECT_EQ(out, ints[i]);
  }
  for (size_t i = 0; i < std::size(longs); ++i) {
    int64_t out = 7;
    ASSERT_TRUE(SharedPreferences::getInt64("long" + std::to_string(i), 7, out));
    EXPECT_EQ(out, longs[i]);
  }
  for (size_t i = 0; i < std::size(floats); ++i) {
    float out = 7;
    ASSERT_TRUE(SharedPreferences::getFloat("float" + std::to_string(i), 7, out));
    EXPECT_EQ(out, floats[i]);
    // 0.0f == -0.0f is true, so the comparison above would not notice a lost minus sign.
    EXPECT_EQ(std::signbit(out), std::signbit(floats[i])) << "float " << i;
  }
  // Start values and defaults are the opposite of what was stored, so only a real read can pass.
  bool yes = false;
  bool no = true;
  ASSERT_TRUE(SharedPreferences::getBoolean("yes", false, yes));
  ASSERT_TRUE(SharedPreferences::getBoolean("no", true, no));
  EXPECT_TRUE(yes);
  EXPECT_FALSE(no);
  std::string odd;
  ASSERT_TRUE(SharedPreferences::getString("key with spaces\nand a break", "", odd));
  EXPECT_EQ(odd, "v");
}

// An absent key is not a failure: the call returns true and gives the default. False is kept for
// calls that did not work.
TEST_F(SharedPreferencesTest, AbsentKeysGiveTheDefault) {
  std::string text;
  int number = 0;
  int64_t big = 0;
  float real = 0;
  bool flag = false;
  ASSERT_TRUE(SharedPreferences::getString("absent", "fallback", text));
  ASSERT_TRUE(SharedPreferences::getInt32("01_05", -1, number));
  ASSERT_TRUE(SharedPreferences::getInt64("absent", int64_t{1} << 40, big));
  ASSERT_TRUE(SharedPreferences::getFloat("absent", 2.5f, real));
  ASSERT_TRUE(SharedPreferences::getBoolean("absent", true, flag));
  EXPECT_EQ(text, "fallback");
  EXPECT_EQ(number, -1);
  EXPECT_EQ(big, int64_t{1} << 40);
  EXPECT_EQ(real, 2.5f);
  EXPECT_TRUE(flag);
}

TEST_F(SharedPreferencesTest, RemoveAndClearReachTheFile) {
  ASSERT_TRUE(SharedPreferences::putInt32("01_05", 0));
  ASSERT_TRUE(SharedPreferences::putInt32("06_19", 0));
  ASSERT_TRUE(SharedPreferences::putString("User", "0|1"));
  ASSERT_TRUE(SharedPreferences::remove("06_19"));
  // Removing a key that was never stored succeeds as well, so callers need not check first.
  ASSERT_TRUE(SharedPreferences::remove("never there"));
  reopen();
  // Starts at neither the stored 0 nor the default -1. Getting -1 for the removed key and 0 for
  // its neighbour shows that the removal reached the file and hit just one key.
  int marker = 5;
  ASSERT_TRUE(SharedPreferences::getInt32("06_19", -1, marker));
  EXPECT_EQ(marker, -1);
  ASSERT_TRUE(SharedPreferences::getInt32("01_05", -1, marker));
  EXPECT_EQ(marker, 0);

  ASSERT_TRUE(SharedPreferences::clear());
  EXPECT_TRUE(logged("Clear success!"));
  // Opens again after the clear, since changes written before it must not come back from the file.
  reopen();
  std::string user = "unchanged";
  ASSERT_TRUE(SharedPreferences::getString("User", "", user));
  EXPECT_EQ(user, "");
  ASSERT_TRUE(SharedPreferences::getInt32("01_05", -1, marker));
  EXPECT_EQ(marker, -1);
}

// User, Achievement and Level with a number hold records, whose content is private. Their log
// lines give just the length, here "<69 characters>": 37 for the leading fields and 32 for the
// digest part.
TEST_F(SharedPreferencesTest, ValuesOfRecordKeysNeverReachTheLog) {
  const std::string value = "0|1|player@example.org|enc1:c2VjcmV0|" + std::string(32, 'a');
  for (const std::string key : {"User", "Achievement", "Level2", "Level27"}) {
    // Emptied for each key, so a line left by the one before cannot satisfy or spoil the checks.
    clearLog();
    ASSERT_TRUE(SharedPreferences::putString(key, value));
    std::string out;
    ASSERT_TRUE(SharedPreferences::getString(key, "", out));
    const std::string length = "<" + std::to_string(value.size()) + " characters>";
    EXPECT_TRUE(logged("Key: " + key + ", Put: " + length)) << key;
    EXPECT_TRUE(logged("Key: " + key + ", Get: " + length)) << key;
    EXPECT_FALSE(logContains("player@example.org")) << key;
    EXPECT_FALSE(logContains("enc1:")) << key;
  }
}

// LevelX has no number after "Level", so it is not a record key and its value is shown. Floats are
// logged with six decimals, 0.5 as 0.500000, and 1 << 40 appears in full as 1099511627776.
TEST_F(SharedPreferencesTest, OtherKeysLogTheirValues) {
  ASSERT_TRUE(SharedPreferences::putString("LevelX", "shown"));
  ASSERT_TRUE(SharedPreferences::putInt32("01_05", 0));
  ASSERT_TRUE(SharedPreferences::putInt64("big", int64_t{1} << 40));
  ASSERT_TRUE(SharedPreferences::putFloat("ratio", 0.5f));
  ASSERT_TRUE(SharedPreferences::putBoolean("music", true));
  ASSERT_TRUE(SharedPreferences::remove("music"));
  std::string text;
  int number = 0;
  ASSERT_TRUE(SharedPreferences::getString("LevelX", "", text));
  ASSERT_TRUE(SharedPreferences::getInt32("01_05", -1, number));
  for (const char* line : {"Key: LevelX, Put: shown", "Key: 01_05, Put: 0", "Key: big, Put: 1099511627776",
                           "Key: ratio, Put: 0.500000", "Key: music, Put: 1", "Key: music",
                           "Key: LevelX, Get: shown", "Key: 01_05, Get: 0"}) {
    EXPECT_TRUE(logged(line)) << line;
  }
}

TEST_F(SharedPreferencesTest, ADamagedJournalTailIsDroppedWhenTheStoreOpens) {
  ASSERT_TRUE(SharedPreferences::putString("kept", "old"));
  ASSERT_TRUE(SharedPreferences::putInt32("count", 1));
  {
    // What a crash in the middle of an append can leave: a line whose check
    // does not match, then a line cut short.
    std::ofstream journal(prefsFolder() + "/preferences.journal", std::ios::app | std::ios::binary);
    // The first line is complete and would set kept to "new" if its check were ignored. The second
    // has no line break and ends inside the key.
    journal << "0badc0de s kept new\n" << "1234abcd s cou";
  }
  reopen();
  std::string kept;
  int count = 0;
  ASSERT_TRUE(SharedPreferences::getString("kept", "", kept));
  ASSERT_TRUE(SharedPreferences::getInt32("count", 0, count));
  // Both changes from before the damage hold, so only the tail is dropped and not the whole
  // journal.
  EXPECT_EQ(kept, "old");
  EXPECT_EQ(count, 1);

  // The damage is gone: later changes are read back after the next opening.
  ASSERT_TRUE(SharedPreferences::putInt32("count", 2));
  reopen();
  ASSERT_TRUE(SharedPreferences::getInt32("count", 0, count));
  EXPECT_EQ(count, 2);
}

// Covers a change before the clear and one after it. Loading must respect their order: a stays
// gone, while b, written later, is not swept away with it.
TEST_F(SharedPreferencesTest, AClearHoldsAfterTheStoreOpensAgain) {
  ASSERT_TRUE(SharedPreferences::putString("a", "1"));
  ASSERT_TRUE(SharedPreferences::clear());
  ASSERT_TRUE(SharedPreferences::putString("b", "2"));
  reopen();
  std::string a = "unchanged", b;
  ASSERT_TRUE(SharedPreferences::getString("a", "none", a));
  ASSERT_TRUE(SharedPreferences::getString("b", "none", b));
  EXPECT_EQ(a, "none");
  EXPECT_EQ(b, "2");
}

TEST_F(SharedPreferencesTest, TextThatIsNotUtf8IsRefusedNotMangled) {
  // In turn: a byte UTF-8 never uses, a lead byte without its continuation, an overlong form of
  // '/', a surrogate (U+D800) and a code point above U+10FFFF (0x110000).
  const std::string broken[] = {"\xff", "\xc3", "\xc0\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80"};
  for (const std::string& text : broken) {
    EXPECT_FALSE(SharedPreferences::putString("k", text));
    // Keys are held to the same rule as values. A mangled key would be worse, as two different
    // ones could end up as the same entry.
    EXPECT_FALSE(SharedPreferences::putString(text, "v"));
  }
  int number = 0;
  EXPECT_FALSE(SharedPreferences::getInt32("\xff", 0, number));
  EXPECT_TRUE(logged("Error2!"));
  // The file is still empty, so no refused call left a partial or replaced text behind.
  EXPECT_EQ(preferenceFileText(), "");
}

}  // namespace
