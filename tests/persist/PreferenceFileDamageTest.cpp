// The host's preference file after damage that no crash of ours leaves (a
// hand edit, a bad disk block): the store opens all the same and works.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "EmbeddedJvm.h"
#include "JvmFixture.h"
#include "persist/SharedPreferences.h"

namespace {

using kob::SharedPreferences;

/// CRC-32 (the zip one) as eight lower-case hex digits, as the journal lines carry it.
std::string checkOf(const std::string& text) {
  uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char byte : text) {
    crc ^= byte;
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  char digits[9];
  std::snprintf(digits, sizeof digits, "%08x", crc ^ 0xFFFFFFFFu);
  return digits;
}

/// A journal line with a check that matches, whatever the change says.
std::string journalLine(const std::string& change) { return checkOf(change) + " " + change + "\n"; }

class PreferenceFileDamageTest : public kobtest::JvmTest {
 protected:
  void writeFile(const char* name, const std::string& text) const {
    std::ofstream out(prefsFolder() + "/" + name, std::ios::binary | std::ios::trunc);
    out << text;
  }
  bool reopen() const { return kob::EmbeddedJvm::usePreferenceFolder(prefsFolder()); }

  static int intValue(const std::string& key) {
    int value = 0;
    EXPECT_TRUE(SharedPreferences::getInt32(key, -1, value));
    return value;
  }
  static std::string textValue(const std::string& key) {
    std::string value;
    EXPECT_TRUE(SharedPreferences::getString(key, "absent", value));
    return value;
  }
};

TEST_F(PreferenceFileDamageTest, JournalLinesAreCheckedAsTheHostWritesThem) {
  ASSERT_TRUE(SharedPreferences::putInt32("01_05", 0));
  EXPECT_EQ(preferenceFileText(), journalLine("i 01_05 0"));
}

// As a record that fails its check: the store starts empty, as at a first
// run (which then rebuilds the profile), instead of refusing every call.
TEST_F(PreferenceFileDamageTest, AMalformedSnapshotStartsAnEmptyStoreThatWorks) {
  const struct {
    const char* what;
    std::string snapshot;
  } cases[] = {
      {"a line of two parts", "kobprefs 1\ni 01_05 0\nnot-a-line\ns User 0|1\n"},
      {"another header", "prefs 2\ni 01_05 0\n"},
      {"a number that is none", "kobprefs 1\ni 01_05 zero\n"},
      {"an unknown type", "kobprefs 1\ni 01_05 0\nq User 0|1\n"},
      {"a dangling escape", "kobprefs 1\ni 01_05 0\ns User 0|1\\\n"},
      {"binary junk", std::string("\x00\xff\x13kob", 6)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    writeFile("preferences.txt", c.snapshot);
    writeFile("preferences.journal", journalLine("i 06_19 0"));
    ASSERT_TRUE(reopen());
    EXPECT_EQ(intValue("01_05"), -1);
    EXPECT_EQ(intValue("06_19"), -1) << "the journal belonged to the damaged snapshot";
    ASSERT_TRUE(SharedPreferences::putString("User", "fresh"));
    ASSERT_TRUE(SharedPreferences::putInt32("01_05", 0));

    ASSERT_TRUE(reopen());
    EXPECT_EQ(textValue("User"), "fresh");
    EXPECT_EQ(intValue("01_05"), 0);
    std::ifstream aside(prefsFolder() + "/preferences.txt.damaged", std::ios::binary);
    const std::string kept((std::istreambuf_iterator<char>(aside)), std::istreambuf_iterator<char>());
    EXPECT_EQ(kept, c.snapshot) << "the damaged file is kept aside for a look";
  }
}

// A line whose check matches but whose change cannot be read is taken as a
// torn write: the lines before it hold, it and what follows are dropped.
TEST_F(PreferenceFileDamageTest, AMalformedJournalLineEndsTheReplayLikeATornWrite) {
  const char* const malformed[] = {"q User 0|1", "i count many", "s User 0|1\\", "s two-parts", "r"};
  for (const char* line : malformed) {
    SCOPED_TRACE(line);
    writeFile("preferences.txt", "kobprefs 1\ni count 1\n");
    writeFile("preferences.journal", journalLine("s kept yes") + journalLine(line) + journalLine("i count 3"));
    ASSERT_TRUE(reopen());
    EXPECT_EQ(textValue("kept"), "yes");
    EXPECT_EQ(intValue("count"), 1);
    ASSERT_TRUE(SharedPreferences::putInt32("count", 2));
    ASSERT_TRUE(reopen());
    EXPECT_EQ(intValue("count"), 2) << "the store works on after the drop";
  }
}

}  // namespace
