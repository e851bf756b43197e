/*
 * Pins down the exact bytes of a signed request by writing out the text that is digested and
 * hashing it with the MD5 helper. That text is the method, a digest of the extra text if there is
 * one, the fields by name, then token and key. The body holds the same fields with encoded values
 * and ends with the checksum, so a change in order or encoding on either side shows up as a
 * mismatch.
 */
#include "net/RequestSigning.h"

#include <gtest/gtest.h>

#include <climits>

#include "persist/MD5.h"

namespace {

using kob::RequestFields;

// The fields are given as b, a and come out as a, b. The empty token adds nothing, so "ma1b2K" is
// m, a1, b2 and K.
TEST(RequestSigningTest, BodyListsFieldsByNameThenTheChecksumOfMethodFieldsTokenAndKey) {
  const RequestFields fields{{"b", "2"}, {"a", "1"}};
  EXPECT_EQ(kob::build_post_fields(fields, "m", "K", "", ""),
            "a=1&b=2&cs=" + MD5::hexDigest("ma1b2K"));
}

TEST(RequestSigningTest, ChecksumTakesRawValuesThenTokenThenKeyWhileTheBodyIsEncoded) {
  const RequestFields fields{{"name", "a b.c"}, {"account", "x"}};
  const std::string cs = MD5::hexDigest("loginaccountxnamea b.cTOKENKEY");
  EXPECT_EQ(kob::calc_cs(fields, "login", "KEY", "TOKEN", ""), cs);
  EXPECT_EQ(kob::build_post_fields(fields, "login", "KEY", "TOKEN", ""),
            "account=x&name=a%20b%2ec&cs=" + cs);
}

TEST(RequestSigningTest, ExtraTextEntersTheChecksumAsItsOwnDigestAfterTheMethod) {
  const RequestFields fields{{"id", "7"}};
  // One operand has to be a std::string, as two literals cannot be joined with +.
  const std::string cs =
      MD5::hexDigest("buy" + std::string("p") + MD5::hexDigest("receipt") + "id7tokkey");
  EXPECT_EQ(kob::calc_cs(fields, "buy", "key", "tok", "receipt"), cs);
  // The extra text is not sent in the body; it shows only through the checksum.
  EXPECT_EQ(kob::build_post_fields(fields, "buy", "key", "tok", "receipt"), "id=7&cs=" + cs);
}

// Without fields even a token, a key and an extra text produce no "cs".
TEST(RequestSigningTest, NoFieldsGiveAnEmptyBodyWithoutChecksum) {
  EXPECT_EQ(kob::build_post_fields({}, "check_props_info", "key", "token", ""), "");
  EXPECT_EQ(kob::build_post_fields({}, "check_props_info", "key", "token", "extra"), "");
}

TEST(RequestSigningTest, FieldsAreOrderedByteWiseAndNamesAreSentAsTheyAre) {
  // Upper case sorts before lower case, "_" (0x5f) before "b".
  const RequestFields fields{{"ab", "3"}, {"a_b", "2"}, {"B", "1"}};
  // The name a_b keeps its underscore, although urlencode() would turn it into %5f.
  EXPECT_EQ(kob::build_post_fields(fields, "m", "K", "T", ""),
            "B=1&a_b=2&ab=3&cs=" + MD5::hexDigest("mB1a_b2ab3TK"));
}

// Encoding works on bytes, not characters, so é gives two groups. The row with a zero byte passes
// its length, since the string would otherwise end at that byte.
TEST(RequestSigningTest, UrlencodeKeepsLettersDigitsAndSixMarksAndEncodesEveryOtherByte) {
  const struct {
    std::string text;
    std::string encoded;
  } cases[] = {
      {"", ""},
      {"AZaz09", "AZaz09"},
      {"!'()*~", "!'()*~"},
      {"a b", "a%20b"},
      {"x.y", "x%2ey"},
      {"-_", "%2d%5f"},
      {"&=+%/?#", "%26%3d%2b%25%2f%3f%23"},
      {"\xc3\xa9", "%c3%a9"},  // é in UTF-8
      {std::string("\0\x7f\xff", 3), "%00%7f%ff"},
      {"O'Neil (2)", "O'Neil%20(2)"},
  };
  for (const auto& entry : cases) {
    EXPECT_EQ(kob::urlencode(entry.text), entry.encoded) << entry.text;
  }
}

// 0xa5 and 0xff have the top bit set and would be negative in a signed char; they must still give
// just two digits.
TEST(RequestSigningTest, Char2hexGivesTwoLowerCaseDigitsHighNibbleFirst) {
  EXPECT_EQ(kob::char2hex(0x00), "00");
  EXPECT_EQ(kob::char2hex(0x0f), "0f");
  EXPECT_EQ(kob::char2hex(0xa5), "a5");
  EXPECT_EQ(kob::char2hex(0xff), "ff");
}

// The address gets no scheme in front. INT_MIN is included because its positive counterpart does
// not fit in an int.
TEST(RequestSigningTest, AddressIsHostSlashMethodAndNumbersAreDecimal) {
  EXPECT_EQ(kob::build_host_address("game.example.test", "login"), "game.example.test/login");
  EXPECT_EQ(kob::int_to_string(0), "0");
  EXPECT_EQ(kob::int_to_string(-17), "-17");
  EXPECT_EQ(kob::int_to_string(INT_MAX), "2147483647");
  EXPECT_EQ(kob::int_to_string(INT_MIN), "-2147483648");
}

}  // namespace
