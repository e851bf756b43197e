/*
 * Checks the record text helpers and the calendar stamps, both plain functions that need no Java
 * VM. A record is one string whose fields are divided by '|', and the helpers split it, read one
 * field by index, replace one field or measure a text. PeriodStamps turns seconds since the epoch
 * into a day, week and month of the UTC date. Most tests walk a table of cases and name the
 * current one with SCOPED_TRACE, so a failure tells which row broke.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "persist/PeriodStamps.h"
#include "persist/sgpgz.h"

namespace {

using Fields = std::vector<std::string>;

// An empty text has no fields at all, while a lone "|" has two empty ones. Joining has to undo
// splitting for every row, so an empty field may not be dropped: "a||b" would come back as "a|b"
// and shift all later indexes.
TEST(RecordFieldsTest, SplitsAtEverySeparatorKeepingEmptyFields) {
  const struct {
    const char* value;
    Fields fields;
  } cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a||b", {"a", "", "b"}},
      {"|", {"", ""}},
      {"a|", {"a", ""}},
      {"|a", {"", "a"}},
      {"0|1||400", {"0", "1", "", "400"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(sgpgz::splitFields(c.value), c.fields);
    EXPECT_EQ(sgpgz::joinFields(c.fields), c.value);
  }
}

TEST(RecordFieldsTest, ReadsFieldsByIndexAndNothingPastTheLast) {
  const std::string value = "a||b";
  // Index 1 is empty yet found, whereas 3 and -1 are not found. Only the return value tells these
  // apart, since the text is "" in both.
  const struct {
    int index;
    const char* text;
    bool found;
  } cases[] = {{0, "a", true}, {1, "", true}, {2, "b", true}, {3, "", false}, {-1, "", false}, {INT_MAX, "", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    std::string out = "stale";
    EXPECT_EQ(sgpgz::GetStringByString(value, c.index, out), c.found);
    EXPECT_EQ(out, c.text);
    // Starts at a value no row expects, so the check below proves that a 0 was written, both for a
    // missing field and for text without digits such as "a".
    int number = 99;
    EXPECT_EQ(sgpgz::GetIntByString(value, c.index, number), c.found);
    EXPECT_EQ(number, 0);
  }
  std::string out = "stale";
  EXPECT_FALSE(sgpgz::GetStringByString("", 0, out));
  EXPECT_EQ(out, "");
}

// Reading stops at the first character that is not part of the number, and no digits at all give 0
// with success. A number too large for the type is held at its limit: 1700000000000 reads as
// INT_MAX through the int call but exactly through the 64-bit one.
TEST(RecordFieldsTest, NumbersAreTheLeadingDecimal) {
  const struct {
    const char* field;
    int asInt;
    int64_t asInt64;
  } cases[] = {
      {"12abc", 12, 12},
      {"", 0, 0},
      {"abc", 0, 0},
      {"-7", -7, -7},
      {"400", 400, 400},
      {"1700000000000", INT_MAX, 1700000000000LL},
      {"-99999999999", INT_MIN, -99999999999LL},
      {"99999999999999999999999", INT_MAX, INT64_MAX},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    // The field under test sits at index 1 behind a dummy, because an empty field alone would make
    // an empty record, which has no field 0.
    const std::string value = std::string("x|") + c.field;
    int asInt = 1;
    int64_t asInt64 = 1;
    EXPECT_TRUE(sgpgz::GetIntByString(value, 1, asInt));
    EXPECT_TRUE(sgpgz::GetInt64ByString(value, 1, asInt64));
    EXPECT_EQ(asInt, c.asInt);
    EXPECT_EQ(asInt64, c.asInt64);
  }
}

TEST(RecordFieldsTest, AlterStringDataReplacesOneFieldAndRefusesWhatWouldBreakTheRecord) {
  std::string value = "0|1||400";
  EXPECT_TRUE(sgpgz::AlterStringData(value, 2, "ann"));
  EXPECT_EQ(value, "0|1|ann|400");
  EXPECT_TRUE(sgpgz::AlterStringData(value, 3, -25));
  EXPECT_EQ(value, "0|1|ann|-25");
  EXPECT_TRUE(sgpgz::AlterStringData(value, 0, 1700000000123L));
  EXPECT_EQ(value, "1700000000123|1|ann|-25");
  EXPECT_TRUE(sgpgz::AlterStringData(value, 2, ""));
  EXPECT_EQ(value, "1700000000123|1||-25");

  // A separator inside the new text would add a field, and an index outside 0 to 3 names none.
  // Each refusal must leave the record as it was.
  const std::string before = value;
  EXPECT_FALSE(sgpgz::AlterStringData(value, 2, "a|b"));
  EXPECT_FALSE(sgpgz::AlterStringData(value, 2, "|"));
  EXPECT_FALSE(sgpgz::AlterStringData(value, 4, "x"));
  EXPECT_FALSE(sgpgz::AlterStringData(value, -1, 5));
  EXPECT_EQ(value, before);

  // An empty record has no field to replace, so index 0 is refused too and the call cannot be used
  // to start a record.
  std::string empty;
  EXPECT_FALSE(sgpgz::AlterStringData(empty, 0, "x"));
  EXPECT_EQ(empty, "");
}

TEST(RecordFieldsTest, CountsUtf8Characters) {
  EXPECT_EQ(sgpgz::countTextSize(""), 0);
  EXPECT_EQ(sgpgz::countTextSize("h\xC3\xA9llo"), 5);        // one two-byte letter
  EXPECT_EQ(sgpgz::countTextSize("\xE4\xB8\xAD\xE6\x96\x87"), 2);  // two CJK characters
  EXPECT_EQ(sgpgz::countTextSize("\xF0\x9F\x98\x80"), 1);      // four-byte character
}

// The limit is 12 characters for plain ASCII and 6 as soon as one multi-byte character is present.
// Characters count, not bytes: one CJK character and five letters make 6 and fit, with a sixth
// letter they make 7 and do not.
TEST(RecordFieldsTest, NameLengthRule) {
  const std::string cjk = "\xE4\xB8\xAD";  // one three-byte character
  auto repeat = [](const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
  };
  const struct {
    std::string text;
    bool fits;
  } cases[] = {
      {"", true},
      {repeat("a", 12), true},
      {repeat("a", 13), false},
      {repeat(cjk, 6), true},
      {repeat(cjk, 7), false},
      {cjk + repeat("a", 5), true},
      {cjk + repeat("a", 6), false},
      {"h\xC3\xA9llo!", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(sgpgz::isLengthFix(c.text), c.fits);
  }
}

// Noon UTC of the given date, with the month counted from 1. The caller below relies on the hour:
// it adds 11.5 hours to reach 23:30.
long utcSeconds(int year, int month, int day) {
  std::tm date{};
  date.tm_year = year - 1900;
  date.tm_mon = month - 1;
  date.tm_mday = day;
  date.tm_hour = 12;
  return static_cast<long>(timegm(&date));
}

// Days count from 0 and months from 1. Weeks turn on Sunday: (day of year - weekday) / 7 + 1, with
// Sunday as weekday 0. For 9 January 2022 that is (8 - 0) / 7 + 1 = 2, and for the Saturday before
// it (7 - 6) / 7 + 1 = 1.
TEST(PeriodStampsTest, DayWeekAndMonthOfTheUtcDate) {
  const struct {
    int year, month, day;
    PeriodStamps expected;
  } cases[] = {
      {2022, 1, 1, {0, 1, 1}},      // Saturday 1 January: (0 - 6) / 7 + 1 is 1
      {2022, 1, 2, {1, 1, 1}},      // the Sunday after it is still week 1
      {2022, 1, 8, {7, 1, 1}},      // ... and so is the next Saturday
      {2022, 1, 9, {8, 2, 1}},      // the next Sunday starts week 2
      {2021, 12, 31, {364, 52, 12}},
      {2023, 1, 31, {30, 5, 1}},    // Tuesday: a month boundary inside a week
      {2023, 2, 1, {31, 5, 2}},
      {2024, 12, 31, {365, 52, 12}},  // last day of a leap year
      {2023, 1, 1, {0, 1, 1}},      // Sunday 1 January
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day);
    const PeriodStamps stamps = PeriodStamps::at(utcSeconds(c.year, c.month, c.day));
    EXPECT_EQ(stamps.day, c.expected.day);
    EXPECT_EQ(stamps.week, c.expected.week);
    EXPECT_EQ(stamps.month, c.expected.month);
  }
}

TEST(PeriodStampsTest, UsesUtcWhateverTheLocalZone) {
  const char* saved = std::getenv("TZ");
  // Copied because setenv may invalidate the text that getenv returned.
  const std::string previous = saved ? saved : "";
  setenv("TZ", "JST-9", 1);  // POSIX form: needs no zone files
  tzset();
  // 23:30 UTC on 31 December is already 1 January in Tokyo.
  const PeriodStamps stamps = PeriodStamps::at(utcSeconds(2021, 12, 31) + 11 * 3600 + 30 * 60);
  // The zone belongs to the whole process, so it is put back before the expectations. A variable
  // that was not set is removed, as an empty TZ is not the same as none.
  if (saved) {
    setenv("TZ", previous.c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  tzset();
  EXPECT_EQ(stamps.month, 12);
  EXPECT_EQ(stamps.day, 364);
}

}  // namespace
