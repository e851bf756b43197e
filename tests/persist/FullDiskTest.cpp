// The store when the disk fills up: whatever a call reports as stored is
// there at the next start, and a write that failed never wipes anything.
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

#include "SmallDiskFixture.h"
#include "persist/SharedPreferences.h"
#include "persist/UserRecord.h"
#include "persist/sgpgz.h"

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

// Start-up always writes "User" back with the period stamps. When that write
// finds the disk full, the store must not be taken for one to rebuild: a
// clear's journal line is short enough to fit where "User" did not.
TEST_F(FullDiskTest, AFailedPeriodStampWriteAtStartUpClearsNothing) {
  ASSERT_TRUE(UserRecord::prepareStore());
  ASSERT_TRUE(UserRecord::prepareStore());
  ASSERT_TRUE(sgpgz::AlterData(UserRecord::kKey, UserRecord::kGold, 777));
  // Leaves 40 bytes in the journal's last page: room for a clear, not for "User".
  const long page = sysconf(_SC_PAGESIZE);
  const long padLineWithoutValue = static_cast<long>(std::string("00000000 s pad \n").size());
  long padding = (page - 40) - journalSize() % page - padLineWithoutValue;
  if (padding < 0) padding += page;
  ASSERT_TRUE(SharedPreferences::putString("pad", std::string(static_cast<std::size_t>(padding), 'p')));
  ASSERT_EQ(journalSize() % page, page - 40);
  fillDisk();

  EXPECT_FALSE(UserRecord::prepareStore()) << "the start-up write failed";
  int gold = 0;
  EXPECT_TRUE(sgpgz::GetIntByKey(UserRecord::kKey, UserRecord::kGold, gold));
  EXPECT_EQ(gold, 777);

  freeDisk();
  ASSERT_TRUE(reopen());
  EXPECT_EQ(intValue("01_05"), 0) << "the next start is no first run";
  EXPECT_TRUE(sgpgz::GetIntByKey(UserRecord::kKey, UserRecord::kGold, gold));
  EXPECT_EQ(gold, 777);
}

}  // namespace
