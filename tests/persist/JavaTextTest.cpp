/*
 * Checks the UTF-8 and UTF-16 conversions both ways: well-formed text must survive the round trip,
 * malformed UTF-8 is refused, and a lone surrogate is replaced instead of failing.
 */
#include <gtest/gtest.h>

#include <string>

#include "persist/JavaText.h"

namespace {

TEST(JavaTextTest, Utf8AndUtf16MapExactly) {
  const struct {
    const char* utf8;
    std::u16string utf16;
  } cases[] = {
      {"", u""},
      {"a|b", u"a|b"},
      {"\xc3\xa4", u"\u00e4"},
      {"\xe4\xb8\xad", u"\u4e2d"},
      {"\xef\xbf\xbf", u"\uffff"},
      {"\xf0\x9f\x98\x80", u"\U0001F600"},
      {"\xf4\x8f\xbf\xbf", u"\U0010FFFF"},
  };
  for (const auto& c : cases) {
    std::u16string units;
    ASSERT_TRUE(kob::utf8ToUtf16(c.utf8, units)) << c.utf8;
    EXPECT_EQ(units, c.utf16) << c.utf8;
    EXPECT_EQ(kob::utf16ToUtf8(units.data(), units.size()), c.utf8);
  }
}

TEST(JavaTextTest, MalformedUtf8IsRefused) {
  // Stray continuation, cut sequence, overlong "/", a surrogate, past U+10FFFF, a bad lead byte.
  for (const char* text : {"\x80", "a\xe4\xb8", "\xc0\xaf", "\xe0\x80\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80",
                           "\xf8\x88\x80\x80\x80", "\xe4\x41\xad"}) {
    std::u16string units;
    EXPECT_FALSE(kob::utf8ToUtf16(text, units)) << text;
  }
}

TEST(JavaTextTest, AnUnpairedSurrogateBecomesTheReplacementCharacter) {
  const char16_t lone[] = {u'a', 0xD800, u'b', 0xDC00};
  // Each lone unit becomes U+FFFD, the bytes EF BF BD. The literal is split before the b, because
  // b is a hex digit and would otherwise be read as part of the \xbd escape.
  EXPECT_EQ(kob::utf16ToUtf8(lone, 4), "a\xef\xbf\xbd" "b\xef\xbf\xbd");
}

}  // namespace
