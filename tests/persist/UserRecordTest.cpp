/*
 * Runs UserRecord against the real store under a fixed clock: first run, extension of old records,
 * period bests, damaged records, profile loading and the protected password. Tests arrange a state
 * through UserRecord or sgpgz, which keep the record's signature valid, or through
 * SharedPreferences, which writes raw text and so can break it. prepareStore stands for a program
 * start, so calling it again plays the next start on the same store. The results are read back as
 * whole records or single fields, with the helpers below hiding the signature.
 */
#include "persist/UserRecord.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ctime>
#include <string>
#include <vector>

#include "JvmFixture.h"
#include "engine/base/Clock.h"
#include "persist/PlayerState.h"
#include "persist/SharedPreferences.h"
#include "persist/sgpgz.h"

using kob::SharedPreferences;

namespace {

// 21 fields, counted from 0: field 6 is the gold (0), field 7 the strength (400), and fields 8 to
// 10 are empty.
const std::string kFirstRunUser = "0|1|1|1|3|0|0|400||||1|0|0|0|0|0|0|0|1|0";
// The six added zeros are the day, week and month stamps, each followed by its best score, which
// makes 27 fields.
const std::string kFreshUser = kFirstRunUser + "|0|0|0|0|0|0";

// timegm reads the date as UTC whatever the machine's time zone. Noon keeps the calendar day the
// same in zones less than twelve hours away. tm counts years from 1900 and months from 0, so March
// 2023 is 123 and 2.
long utcNoon(int year, int month, int day) {
  std::tm date{};
  date.tm_year = year - 1900;
  date.tm_mon = month - 1;
  date.tm_mday = day;
  date.tm_hour = 12;
  return static_cast<long>(timegm(&date));
}

void setDate(int year, int month, int day) {
  const long seconds = utcNoon(year, month, day);
  // The clock stands still at this second until the next setDate, so a test can expect exact
  // times.
  engine::setClock([seconds] { return seconds; });
}

// The record as the signed read returns it, without the signature, so it compares directly with
// kFreshUser. A record that fails verification fails the test here.
std::string userValue() {
  std::string value;
  EXPECT_TRUE(sgpgz::KobGetStringByDecipher("User", value));
  return value;
}

std::string userField(int index) {
  std::string text;
  sgpgz::GetStringByString(userValue(), index, text);
  return text;
}

int intPreference(const char* key) {
  int value = 0;
  // The default of -1 shows a missing key: the start-up markers hold 0 when present, so 0 means
  // written and -1 means absent.
  EXPECT_TRUE(SharedPreferences::getInt32(key, -1, value));
  return value;
}

// Reads a field without the signature check, from the text as it lies in the store. The last 33
// characters, a separator and a 32-character digest, are cut off first so that they do not count
// as a field.
std::string rawUserField(int index) {
  std::string stored;
  EXPECT_TRUE(SharedPreferences::getString("User", "", stored));
  std::string text;
  sgpgz::GetStringByString(stored.substr(0, stored.size() - 33), index, text);
  return text;
}

/// Each test starts on 15 March 2023 (a Wednesday) with an empty store.
class UserRecordTest : public kobtest::JvmTest {
 protected:
  void SetUp() override {
    JvmTest::SetUp();
    setDate(2023, 3, 15);
  }
  void TearDown() override {
    // The clock is shared by the whole process, so a fixed date left in place would reach the next
    // test.
    engine::setClock({});
    JvmTest::TearDown();
  }

  /// A store whose last start was on `year-month-day`, with the period best
  /// scores 11 (day), 22 (week) and 33 (month). The first start only extends
  /// the record; the stamps come with the second.
  static void startedOn(int year, int month, int day) {
    setDate(year, month, day);
    ASSERT_TRUE(UserRecord::prepareStore());
    ASSERT_TRUE(UserRecord::prepareStore());
    // Written after the second start, because the start that sets new stamps also sets the bests
    // to 0.
    ASSERT_TRUE(sgpgz::AlterData("User", UserRecord::kDayBest, 11));
    ASSERT_TRUE(sgpgz::AlterData("User", UserRecord::kWeekBest, 22));
    ASSERT_TRUE(sgpgz::AlterData("User", UserRecord::kMonthBest, 33));
  }

  static std::string periodFields() {
    std::string text;
    // Relies on the six period constants being consecutive, in the order stamp then best for day,
    // week and month.
    for (int index = UserRecord::kDayStamp; index <= UserRecord::kMonthBest; ++index) {
      text += (index > UserRecord::kDayStamp ? "|" : "") + userField(index);
    }
    return text;
  }
};

TEST_F(UserRecordTest, FreshStoreGetsTheFirstRunRecordsAndBothMarkers) {
  // Planted without any marker in the store, to show that the first run clears what it finds
  // rather than only adding its records.
  ASSERT_TRUE(SharedPreferences::putString("Level5", "left over"));
  ASSERT_TRUE(UserRecord::prepareStore());
  EXPECT_EQ(userValue(), kFreshUser);
  EXPECT_EQ(sgpgz::splitFields(userValue()).size(), 27u);
  std::string achievements;
  ASSERT_TRUE(sgpgz::KobGetStringByDecipher("Achievement", achievements));
  EXPECT_EQ(achievements, "0|0|0|0|0|0|0|0|0|0|0|0");
  EXPECT_EQ(intPreference("01_05"), 0);
  EXPECT_EQ(intPreference("06_19"), 0);
  std::string leftOver;
  ASSERT_TRUE(SharedPreferences::getString("Level5", "", leftOver));
  EXPECT_EQ(leftOver, "") << "a first run starts from an empty store";
}

TEST_F(UserRecordTest, OldRecordIsExtendedToAllFieldsOnce) {
  // A store of the 21-field era, with a profile worth keeping.
  std::string old = "2|0|3|2|9|1700000000|77|150|a@b.c||Ann|1|0|0|0|0|0|1|0|4|p9";
  ASSERT_TRUE(sgpgz::KobPutStringByEncrypt("User", old));
  // 01_05 without 06_19 describes a store that has had its first run but not the extension.
  // prepareStore then appends six zeros, from 21 fields to 27, and writes 06_19.
  ASSERT_TRUE(SharedPreferences::putInt32("01_05", 0));

  ASSERT_TRUE(UserRecord::prepareStore());
  EXPECT_EQ(userValue(), "2|0|3|2|9|1700000000|77|150|a@b.c||Ann|1|0|0|0|0|0|1|0|4|p9|0|0|0|0|0|0");
  EXPECT_EQ(intPreference("06_19"), 0);

  // A start cut short after the record but before its marker does not grow it again.
  ASSERT_TRUE(SharedPreferences::remove("06_19"));
  ASSERT_TRUE(UserRecord::prepareStore());
  EXPECT_EQ(sgpgz::splitFields(userValue()).size(), 27u);
  EXPECT_EQ(userField(UserRecord::kNickName), "Ann");
}

TEST_F(UserRecordTest, PeriodsRestartWhenTheirStampChanges) {
  // Stamps of the earlier start, then the fields day|best|week|best|month|best.
  const struct {
    const char* what;
    int before[3];
    int after[3];
    const char* fields;
  } cases[] = {
      {"same day", {2023, 3, 15}, {2023, 3, 15}, "73|11|11|22|3|33"},
      {"next day, same week", {2023, 3, 15}, {2023, 3, 16}, "74|0|11|22|3|33"},
      {"new week, same month", {2023, 3, 15}, {2023, 3, 19}, "77|0|12|0|3|33"},
      {"new month inside a week", {2023, 1, 31}, {2023, 2, 1}, "31|0|5|22|2|0"},
      {"new year on Saturday 1 January", {2021, 12, 31}, {2022, 1, 1}, "0|0|1|0|1|0"},
      {"a Saturday 1 January to the next day", {2022, 1, 1}, {2022, 1, 2}, "1|0|1|22|1|33"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case needs an empty store, or the stamps and bests of the case before would carry over.
    ASSERT_TRUE(SharedPreferences::clear());
    startedOn(c.before[0], c.before[1], c.before[2]);

    setDate(c.after[0], c.after[1], c.after[2]);
    ASSERT_TRUE(UserRecord::prepareStore());
    EXPECT_EQ(periodFields(), c.fields);
  }
}

TEST_F(UserRecordTest, TamperedRecordMakesTheStartAFirstRun) {
  ASSERT_TRUE(UserRecord::prepareStore());
  ASSERT_TRUE(sgpgz::AlterData("User", UserRecord::kGold, 500));
  std::string level = "1|2|3";
  ASSERT_TRUE(sgpgz::KobPutStringByEncrypt("Level2", level));
  std::string good;
  // Taken after gold became 500, so the cases below start from a record that verifies and differs
  // from the fresh one. A start that wrongly accepted it could not pass as a first run.
  ASSERT_TRUE(SharedPreferences::getString("User", "", good));

  std::string upper = good;
  // Changes only the 32 digest characters. The fields stay intact, so this case fails just because
  // the digest comparison respects case.
  for (std::size_t i = good.size() - 32; i < good.size(); ++i) upper[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(upper[i])));
  const struct {
    const char* what;
    std::string stored;
  } cases[] = {
      {"gold raised by hand", "0|1|1|1|3|0|9999" + good.substr(std::string("0|1|1|1|3|0|500").size())},
      {"an upper-cased digest", upper},
      {"a short value", "0|1"},
      {"a missing separator", good.substr(0, good.size() - 33) + good.substr(good.size() - 32)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(SharedPreferences::putString("User", c.stored));
    // Written again for each case, because the first run of the case before has cleared it. Its
    // absence afterwards shows that the whole store was emptied, not just the damaged record.
    ASSERT_TRUE(SharedPreferences::putString("Level2", level));
    ASSERT_TRUE(UserRecord::prepareStore());
    EXPECT_EQ(userValue(), kFreshUser);
    EXPECT_EQ(intPreference("01_05"), 0);
    EXPECT_EQ(intPreference("06_19"), 0);
    std::string levelNow;
    ASSERT_TRUE(SharedPreferences::getString("Level2", "", levelNow));
    EXPECT_EQ(levelNow, "");
  }
}

// The salt ships in every build, so a signature proves no more than that the
// record was made by something that knows it: a "|" inside a field gives a
// record that verifies but has fields beyond the 27, and every field after
// the "|" would be read one place off (the owned items among them).
TEST_F(UserRecordTest, ASignedRecordWithMoreFieldsThanItsOwnIsDamaged) {
  // Field 10 (the nickname) holds "A|B": field 17 would read the 1 of field 16.
  const std::string shifted = "2|1|1|1|9|0|500|150|||A|B|1|0|0|0|0|1|0|0|4|0|73|0|11|0|3|0";
  ASSERT_EQ(sgpgz::splitFields(shifted).size(), 28u);
  // prepareStore takes a different path depending on the 06_19 marker, and both must reject the 28
  // fields. Without the marker, the extension must not take the long record for one that is
  // already complete.
  for (const bool extended : {true, false}) {
    SCOPED_TRACE(extended ? "a start after the extension" : "a start before the extension");
    ASSERT_TRUE(SharedPreferences::clear());
    ASSERT_TRUE(UserRecord::prepareStore());
    std::string value = shifted;
    // Signed properly, so the signature check passes and only the field count can give the record
    // away.
    ASSERT_TRUE(sgpgz::KobPutStringByEncrypt("User", value));
    if (!extended) {
      ASSERT_TRUE(SharedPreferences::remove("06_19"));
    }

    PlayerState player;
    ProfileFlags flags;
    EXPECT_FALSE(UserRecord::loadProfile(player, flags));
    EXPECT_FALSE(flags.ladyBought) << "the owned items are not read one field off";
    EXPECT_EQ(player.getGold(), 0);
    EXPECT_FALSE(UserRecord::saveLevelProgress(10, 20, 30, 4)) << "nothing is written over it";

    ASSERT_TRUE(UserRecord::prepareStore());
    EXPECT_EQ(userValue(), kFreshUser) << "the start is a first run";
  }
}

TEST_F(UserRecordTest, TamperingFoundDuringARunMakesTheNextStartAFirstRun) {
  ASSERT_TRUE(UserRecord::prepareStore());
  ASSERT_TRUE(sgpgz::AlterData("User", UserRecord::kFinishedLevel, 12));
  // Long enough to hold a digest, but the character 33 places from the end is an "f" and not the
  // separator, so verification fails.
  ASSERT_TRUE(SharedPreferences::putString("User", "2|1|1|1|12|" + std::string(40, 'f')));
  int gold = -1;
  EXPECT_FALSE(sgpgz::GetIntByKey("User", UserRecord::kGold, gold));
  // The failed read overwrites the caller's -1 with 0. It also removes the 01_05 marker, which the
  // next line sees as -1, and that is how damage found during a run reaches the next start.
  EXPECT_EQ(gold, 0);
  EXPECT_EQ(intPreference("01_05"), -1);

  ASSERT_TRUE(UserRecord::prepareStore());
  EXPECT_EQ(userValue(), kFreshUser);
}

TEST_F(UserRecordTest, LoadsTheProfileFromTheRecord) {
  ASSERT_TRUE(UserRecord::prepareStore());
  ASSERT_TRUE(sgpgz::AlterData("User", UserRecord::kNickName, std::string("Ann")));
  ASSERT_TRUE(sgpgz::AlterData("User", UserRecord::kMusic, 0));
  ASSERT_TRUE(sgpgz::AlterData("User", UserRecord::kStrength, 123));
  ASSERT_TRUE(sgpgz::AlterData("User", UserRecord::kGold, 45));
  ASSERT_TRUE(sgpgz::AlterData("User", UserRecord::kPhoto, 7));
  ASSERT_TRUE(sgpgz::AlterData("User", UserRecord::kLadyOwned, 1));

  PlayerState player;
  ProfileFlags flags;
  ASSERT_TRUE(UserRecord::loadProfile(player, flags));
  EXPECT_EQ(player.getNickName(), "Ann");
  EXPECT_EQ(player.getStrength(), 123);
  EXPECT_EQ(player.getGold(), 45);
  EXPECT_EQ(player.getHeadImage(), 7);
  EXPECT_FALSE(flags.musicOn);
  EXPECT_TRUE(flags.ladyBought);
  EXPECT_FALSE(flags.manBought);
  // The fresh record has 0 in the clock field, which loadProfile replaces with the current time. A
  // value other than 0, like the 1600000000 below, comes back unchanged.
  EXPECT_EQ(flags.strengthClock, utcNoon(2023, 3, 15)) << "a clock of 0 starts now";

  ASSERT_TRUE(sgpgz::AlterData("User", UserRecord::kStrengthClock, 1600000000L));
  ASSERT_TRUE(sgpgz::AlterData("User", UserRecord::kNickName, std::string("")));
  PlayerState named;
  named.setNickName("kept");
  ASSERT_TRUE(UserRecord::loadProfile(named, flags));
  EXPECT_EQ(flags.strengthClock, 1600000000L);
  EXPECT_EQ(named.getNickName(), "kept") << "an empty nickname field leaves the profile's";
}

TEST_F(UserRecordTest, UnreadableRecordLoadsTheFirstRunProfile) {
  // Far shorter than a separator and digest. loadProfile returns false yet still fills both
  // outputs with first-run values, such as strength 400, so a caller that goes on has a usable
  // profile.
  ASSERT_TRUE(SharedPreferences::putString("User", "junk"));
  PlayerState player;
  ProfileFlags flags;
  EXPECT_FALSE(UserRecord::loadProfile(player, flags));
  EXPECT_EQ(player.getStrength(), 400);
  EXPECT_EQ(player.getGold(), 0);
  EXPECT_EQ(player.getHeadImage(), 1);
  EXPECT_TRUE(flags.musicOn);
  EXPECT_FALSE(flags.ladyBought);
  EXPECT_EQ(flags.strengthClock, utcNoon(2023, 3, 15));
}

TEST_F(UserRecordTest, EndlessLevelSaveKeepsThePeriodBests) {
  ASSERT_TRUE(UserRecord::prepareStore());
  // The first start leaves the stamps at 0. Without this second one the first save would be the
  // one to set them.
  ASSERT_TRUE(UserRecord::prepareStore());  // stamps of 15 March 2023
  ASSERT_TRUE(UserRecord::recordEndlessScore(500));
  EXPECT_EQ(periodFields(), "73|500|11|500|3|500");
  ASSERT_TRUE(UserRecord::recordEndlessScore(300));
  EXPECT_EQ(periodFields(), "73|500|11|500|3|500") << "a lower score keeps the bests";

  setDate(2023, 3, 16);  // next day of the same week: only the day starts over
  // recordEndlessScore renews the stamps itself, with no start in between. The day goes from 73 to
  // 74 and its best from 500 to 0, so 200 becomes the day's best, while week and month keep 500.
  ASSERT_TRUE(UserRecord::recordEndlessScore(200));
  EXPECT_EQ(periodFields(), "74|200|11|500|3|500");
  ASSERT_TRUE(UserRecord::recordEndlessScore(900));
  EXPECT_EQ(periodFields(), "74|900|11|900|3|900");

  setDate(2023, 4, 1);
  // 1 April changes all three stamps: day 31 + 28 + 31 = 90, week 13, month 4. Each best restarts,
  // so even 10 replaces 900.
  ASSERT_TRUE(UserRecord::recordEndlessScore(10));
  EXPECT_EQ(periodFields(), "90|10|13|10|4|10");
}

TEST_F(UserRecordTest, LevelSaveWritesProgressFieldsOnly) {
  ASSERT_TRUE(UserRecord::prepareStore());
  // The arguments land in fields 6, 7, 5 and 4, in that order. Every other field must keep its
  // first-run value.
  ASSERT_TRUE(UserRecord::saveLevelProgress(61, 388, 1700000123L, 7));
  EXPECT_EQ(userValue(), "0|1|1|1|7|1700000123|61|388||||1|0|0|0|0|0|0|0|1|0|0|0|0|0|0|0");
}

TEST_F(UserRecordTest, PasswordIsStoredProtectedAndReadBackPlain) {
  ASSERT_TRUE(UserRecord::prepareStore());
  // Covers the cases that could harm the record or the protection: a "|", which would split the
  // field if stored plainly, bytes outside ASCII, and a long text.
  const std::string passwords[] = {"s3cret", "with|bar", "\xE5\xAF\x86\xE7\xA0\x81 x", std::string(200, 'p')};
  for (const std::string& password : passwords) {
    SCOPED_TRACE(password);
    ASSERT_TRUE(UserRecord::setPassword(password));
    // Read raw, since password() undoes the protection and could not show what is really stored.
    const std::string stored = rawUserField(UserRecord::kPassword);
    EXPECT_FALSE(stored.empty());
    EXPECT_EQ(stored.find(password), std::string::npos);
    EXPECT_EQ(UserRecord::password(), password);
    EXPECT_FALSE(logContains(password));
  }
  EXPECT_EQ(sgpgz::splitFields(userValue()).size(), 27u);

  ASSERT_TRUE(UserRecord::setCredentials("a@b.c", "0ther-Pw"));
  EXPECT_EQ(UserRecord::account(), "a@b.c");
  EXPECT_EQ(UserRecord::password(), "0ther-Pw");
  EXPECT_FALSE(logContains("0ther-Pw"));

  ASSERT_TRUE(UserRecord::setPassword(""));
  // An empty password stays an empty field rather than becoming the protected form of an empty
  // text, so "no password" remains visible in the record.
  EXPECT_EQ(rawUserField(UserRecord::kPassword), "");
  EXPECT_EQ(UserRecord::password(), "");
}

TEST_F(UserRecordTest, PlainPasswordIsTakenAsItIsAndProtectedAtStartUp) {
  ASSERT_TRUE(UserRecord::prepareStore());
  ASSERT_TRUE(sgpgz::AlterData("User", UserRecord::kAccount, std::string("a@b.c")));
  // AlterData bypasses setPassword, which puts plain text into a correctly signed record.
  // password() must return such text unchanged, and the next prepareStore must replace it with the
  // protected form.
  ASSERT_TRUE(sgpgz::AlterData("User", UserRecord::kPassword, std::string("plain123")));
  EXPECT_EQ(UserRecord::password(), "plain123");

  ASSERT_TRUE(UserRecord::prepareStore());
  EXPECT_NE(rawUserField(UserRecord::kPassword), "plain123");
  EXPECT_EQ(rawUserField(UserRecord::kPassword).find("plain123"), std::string::npos);
  EXPECT_EQ(UserRecord::password(), "plain123");
  EXPECT_EQ(UserRecord::account(), "a@b.c");
  EXPECT_FALSE(logContains("plain123"));

  // Protecting is done once: a second start leaves the protected text alone.
  const std::string protectedText = rawUserField(UserRecord::kPassword);
  ASSERT_TRUE(UserRecord::prepareStore());
  EXPECT_EQ(rawUserField(UserRecord::kPassword), protectedText);
}

TEST_F(UserRecordTest, AlteredProtectedPasswordIsNoPasswordAndIsNotProtectedAgain) {
  ASSERT_TRUE(UserRecord::prepareStore());
  ASSERT_TRUE(UserRecord::setPassword("s3cret"));
  std::string altered = rawUserField(UserRecord::kPassword);
  char& middle = altered[altered.size() / 2];
  // Picks a letter that differs from the one in place, so the text really changes whatever it
  // held. The length stays the same.
  middle = middle == 'A' ? 'B' : 'A';
  // AlterData signs the record again, so the record itself verifies and only the password's own
  // check can refuse the text.
  ASSERT_TRUE(sgpgz::AlterData("User", UserRecord::kPassword, altered));

  EXPECT_EQ(UserRecord::password(), "");
  ASSERT_TRUE(UserRecord::prepareStore());
  // Start-up must tell a damaged protected text from a plain one. Protecting it again would make
  // password() return the damaged text as if it were the password.
  EXPECT_EQ(rawUserField(UserRecord::kPassword), altered);
}

TEST_F(UserRecordTest, AccountThatWouldShiftTheFieldsIsRefused) {
  ASSERT_TRUE(UserRecord::prepareStore());
  ASSERT_TRUE(UserRecord::setCredentials("a@b.c", "pw"));
  const std::string before = userValue();
  EXPECT_FALSE(UserRecord::setAccount("evil|9999"));
  // The refusal covers both values: "pw2" is not stored when the account is rejected, so account
  // and password cannot end up from different calls. A "|" let through would give 28 fields, which
  // loadProfile refuses as damaged.
  EXPECT_FALSE(UserRecord::setCredentials("evil|9999", "pw2"));
  EXPECT_EQ(userValue(), before);
  EXPECT_EQ(UserRecord::password(), "pw");
}

}  // namespace
