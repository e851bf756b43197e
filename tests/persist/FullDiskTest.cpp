// The store when the disk fills up: whatever a call reports as stored is
// there at the next start.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SmallDiskFixture.h"
#include "persist/SharedPreferences.h"

namespace {

using kob::SharedPreferences;

class FullDiskTest : public kobtest::SmallDiskTest {
 protected:
  static std::string textValue(const std::string& key) {
    std::string value;
    EXPECT_TRUE(SharedPreferences::getString(key, "absent", value));
    return value;
  }
  static int intValue(const std::string& key) {
    int value = 0;
    EXPECT_TRUE(SharedPreferences::getInt32(key, -1, value));
    return value;
  }
};

TEST_F(FullDiskTest, EveryChangeReportedAsStoredSurvivesAnAppendThatFoundTheDiskFull) {
  ASSERT_TRUE(SharedPreferences::putString("before", "x"));
  fillDisk();
  // The journal's last page has room for a few of these and part of one more.
  const std::string value(700, 'v');
  std::vector<std::string> stored;
  std::string refused;
  for (int i = 0; i < 20 && refused.empty(); ++i) {
    const std::string key = "big" + std::to_string(i);
    if (SharedPreferences::putString(key, value)) {
      stored.push_back(key);
    } else {
      refused = key;
    }
  }
  ASSERT_FALSE(refused.empty()) << "the disk never filled up";
  EXPECT_EQ(textValue(refused), "absent") << "a refused change is not kept in memory either";
  freeDisk();
  ASSERT_TRUE(SharedPreferences::putString("after", "y"));

  ASSERT_TRUE(reopen());
  EXPECT_EQ(textValue("before"), "x");
  for (const std::string& key : stored) EXPECT_EQ(textValue(key), value) << key;
  EXPECT_EQ(textValue(refused), "absent");
  EXPECT_EQ(textValue("after"), "y") << "the append after the failed one is a line of its own";
}

TEST_F(FullDiskTest, TheStoreOpensOnAFullDiskWithItsJournalAndGoesOn) {
  ASSERT_TRUE(SharedPreferences::putInt32("a", 1));
  ASSERT_TRUE(SharedPreferences::putInt32("b", 2));
  fillDisk();
  // Opening folds the journal into a new snapshot, for which there is no room.
  ASSERT_TRUE(reopen());
  EXPECT_EQ(intValue("a"), 1);
  EXPECT_EQ(intValue("b"), 2);
  freeDisk();
  ASSERT_TRUE(SharedPreferences::putInt32("c", 3));
  ASSERT_TRUE(reopen());
  EXPECT_EQ(intValue("a"), 1);
  EXPECT_EQ(intValue("b"), 2);
  EXPECT_EQ(intValue("c"), 3);
}

}  // namespace
