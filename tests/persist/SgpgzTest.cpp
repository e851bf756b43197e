/*
 * Checks signed records: a value is stored with a '|' and an MD5 digest of value and salt, and
 * reading verifies the digest before it hands the value back. A record that fails the check costs
 * the whole store, whereas a missing one merely reads as empty. AlterData reads, changes and signs
 * a record again as one step, which the last test proves with many threads. The helpers below
 * build the expected form on their own and look at the raw store, so the signing code is not
 * checked against itself.
 */
#include "persist/sgpgz.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cctype>
#include <string>
#include <thread>
#include <vector>

#include "JvmFixture.h"
#include "persist/MD5.h"
#include "persist/SharedPreferences.h"

using kob::SharedPreferences;

namespace {

/// The salt the build signs with, to check the stored form independently.
constexpr char kSalt[] = {KOB_RECORD_SALT_CODES, '\0'};

// Reads past the signature check, so looking at a bad record here does not clear the store. An
// absent key gives "", which the tests take as proof that a record is gone.
std::string storedText(const std::string& key) {
  std::string stored;
  EXPECT_TRUE(SharedPreferences::getString(key, "", stored));
  return stored;
}

// The salt is part of the digest's input but not of the stored text, so the value alone is not
// enough to recompute it.
std::string signedForm(const std::string& value) { return value + "|" + MD5::hexDigest(value + kSalt); }

class SgpgzTest : public kobtest::JvmTest {
 protected:
  /// Stores `value` signed and returns what the store holds.
  static std::string putRecord(const std::string& key, std::string value) {
    // The call signs its argument in place. As the parameter is a copy, the caller's text stays
    // unsigned and the copy is what the store now holds.
    EXPECT_TRUE(sgpgz::KobPutStringByEncrypt(key, value));
    return value;
  }
};

TEST_F(SgpgzTest, StoresValueSeparatorAndLowerCaseDigestOfValueAndSalt) {
  std::string value = "0|1||400";
  ASSERT_TRUE(sgpgz::KobPutStringByEncrypt("Level3", value));
  EXPECT_EQ(value, signedForm("0|1||400"));  // the caller's text is changed in place
  EXPECT_EQ(storedText("Level3"), value);
  // One separator and 32 hex digits make the 33 extra characters.
  EXPECT_EQ(value.size(), std::string("0|1||400").size() + 33);

  std::string out;
  ASSERT_TRUE(sgpgz::KobGetStringByDecipher("Level3", out));
  EXPECT_EQ(out, "0|1||400");

  // An empty value is a record too: just the separator and the digest.
  EXPECT_EQ(putRecord("Level4", ""), signedForm(""));
  out = "stale";
  ASSERT_TRUE(sgpgz::KobGetStringByDecipher("Level4", out));
  EXPECT_EQ(out, "");
}

TEST_F(SgpgzTest, TamperedRecordClearsTheWholeStoreAndLeavesTheOutTextAlone) {
  const std::string value = "7|ann|400";
  const std::string good = signedForm(value);
  // Only the digest is upper-cased, from just past the separator on. The hex value stays the same,
  // so this row shows that the comparison is of exact text.
  std::string upperDigest = good;
  for (std::size_t i = value.size() + 1; i < upperDigest.size(); ++i) {
    upperDigest[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(upperDigest[i])));
  }
  ASSERT_NE(upperDigest, good) << "the digest has letters to upper-case";
  std::string otherSeparator = good;
  otherSeparator[value.size()] = '#';
  std::string changedDigit = good;
  // Picks a digit that surely differs: '0' becomes '1' and anything else becomes '0'.
  changedDigit.back() = changedDigit.back() == '0' ? '1' : '0';

  // Each row breaks one part of the stored form. The "short value" is the 32 digest digits alone,
  // with no room for a separator, and "abc" is shorter than any signature, so both also test the
  // length handling.
  const struct {
    const char* what;
    std::string stored;
  } cases[] = {
      {"a changed character", "8" + good.substr(1)},
      {"an upper-cased digest", upperDigest},
      {"a changed digest digit", changedDigit},
      {"a short value", good.substr(good.size() - 32)},
      {"a short text", "abc"},
      {"a missing separator", value + MD5::hexDigest(value + kSalt)},
      {"another separator", otherSeparator},
      {"no signature at all", value},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(SharedPreferences::putString("User", c.stored));
    // Written anew in each round, because the failed read of the round before has emptied the
    // store.
    putRecord("Level2", "1|2|3");
    ASSERT_TRUE(SharedPreferences::putInt32("01_05", 0));

    std::string out = "kept";
    EXPECT_FALSE(sgpgz::KobGetStringByDecipher("User", out));
    // Unlike a missing record, which sets the out text to "", a failed check does not touch it.
    EXPECT_EQ(out, "kept");
    EXPECT_EQ(storedText("User"), "");
    EXPECT_EQ(storedText("Level2"), "");
    int marker = 0;
    // The marker was stored as 0, so the default -1 shows that unsigned keys are cleared along
    // with the records.
    ASSERT_TRUE(SharedPreferences::getInt32("01_05", -1, marker));
    EXPECT_EQ(marker, -1);
  }
}

TEST_F(SgpgzTest, MissingRecordReadsAsEmptyWithoutClearingAnything) {
  putRecord("Level2", "5|6");
  std::string text = "stale";
  int number = 9;
  int64_t wide = 9;
  EXPECT_FALSE(sgpgz::GetStringByKey("Level9", 0, text));
  EXPECT_FALSE(sgpgz::GetIntByKey("Level9", 0, number));
  EXPECT_FALSE(sgpgz::GetInt64ByKey("Level9", 0, wide));
  EXPECT_EQ(text, "");
  EXPECT_EQ(number, 0);
  EXPECT_EQ(wide, 0);
  // The neighbouring record survives: absence must not be mistaken for tampering, or the first
  // read of a new key would wipe the store.
  EXPECT_EQ(storedText("Level2"), signedForm("5|6"));
}

TEST_F(SgpgzTest, ReadsFieldsOfAStoredRecord) {
  putRecord("Level2", "a||1700000000000|12abc");
  std::string text;
  EXPECT_TRUE(sgpgz::GetStringByKey("Level2", 0, text));
  EXPECT_EQ(text, "a");
  EXPECT_TRUE(sgpgz::GetStringByKey("Level2", 1, text));
  EXPECT_EQ(text, "");
  int64_t wide = 0;
  EXPECT_TRUE(sgpgz::GetInt64ByKey("Level2", 2, wide));
  EXPECT_EQ(wide, 1700000000000LL);
  int number = 0;
  EXPECT_TRUE(sgpgz::GetIntByKey("Level2", 3, number));
  EXPECT_EQ(number, 12);
  // Index 4 is one past the last field. The 12 from the read before must not linger in the out
  // value.
  EXPECT_FALSE(sgpgz::GetIntByKey("Level2", 4, number));
  EXPECT_EQ(number, 0);
}

TEST_F(SgpgzTest, AlterDataChangesOneFieldAndSignsAgain) {
  putRecord("User", "0|1|1||x");
  EXPECT_TRUE(sgpgz::AlterData("User", 3, std::string("ann")));
  EXPECT_TRUE(sgpgz::AlterData("User", 0, -12));
  EXPECT_TRUE(sgpgz::AlterData("User", 4, 1700000000123L));
  EXPECT_TRUE(sgpgz::AlterData("User", 1, std::string("")));
  // Rebuilding the whole text shows that the untouched field 2 kept its place and that an emptied
  // field 1 still holds its slot.
  EXPECT_EQ(storedText("User"), signedForm("-12||1|ann|1700000000123"));
}

TEST_F(SgpgzTest, AlterDataWritesNothingThatCouldBreakOrOverflowTheRecord) {
  const std::string before = putRecord("User", "0|1|1");
  EXPECT_FALSE(sgpgz::AlterData("User", 1, std::string("ann|400")));
  EXPECT_FALSE(sgpgz::AlterData("User", 1, std::string("|")));
  EXPECT_FALSE(sgpgz::AlterData("User", 3, 5));
  EXPECT_FALSE(sgpgz::AlterData("User", 300, std::string("x")));
  EXPECT_FALSE(sgpgz::AlterData("User", -1, 5));
  EXPECT_EQ(storedText("User"), before);

  // A missing record has no fields, so nothing appears under its key.
  EXPECT_FALSE(sgpgz::AlterData("Level7", 0, 1));
  EXPECT_EQ(storedText("Level7"), "");
}

TEST_F(SgpgzTest, AlterDataOnATamperedRecordClearsTheStoreAndWritesNothing) {
  putRecord("Level2", "1|2");
  // The shape is right, with a separator and 32 hex digits, so only comparing the digest can
  // reveal this one.
  ASSERT_TRUE(SharedPreferences::putString("User", "0|1|1|" + std::string(32, 'a')));
  EXPECT_FALSE(sgpgz::AlterData("User", 0, 5));
  EXPECT_EQ(storedText("User"), "");
  EXPECT_EQ(storedText("Level2"), "");
}

// Each thread owns one field of the same record. Were reading, changing and writing back not one
// step, two threads could start from the same text and the later write would undo the other's
// field.
TEST_F(SgpgzTest, ConcurrentFieldChangesLoseNoUpdate) {
  constexpr int kThreads = 50;
  constexpr int kChanges = 100;
  putRecord("User", sgpgz::joinFields(std::vector<std::string>(kThreads, "0")));

  std::atomic<int> failedWrites{0};
  std::atomic<int> lostUpdates{0};
  std::vector<std::thread> threads;
  for (int field = 0; field < kThreads; ++field) {
    threads.emplace_back([field, &failedWrites, &lostUpdates] {
      for (int change = 1; change <= kChanges; ++change) {
        if (!sgpgz::AlterData("User", field, change)) ++failedWrites;
        // Only this thread writes this field: any other value is a change of
        // another thread that wrote back a stale copy of the record.
        int readBack = 0;
        // The result may be ignored: readBack starts at 0 and changes start at 1, so a read that
        // finds nothing counts as a lost update.
        sgpgz::GetIntByKey("User", field, readBack);
        if (readBack != change) ++lostUpdates;
      }
    });
  }
  // All writers must be done before the counters and the final record are judged.
  for (std::thread& thread : threads) thread.join();

  EXPECT_EQ(failedWrites.load(), 0);
  EXPECT_EQ(lostUpdates.load(), 0);
  EXPECT_EQ(storedText("User"), signedForm(sgpgz::joinFields(std::vector<std::string>(kThreads, "100"))));
}

}  // namespace
