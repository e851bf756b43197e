/*
 * Pins down how friend ids are carried in a form body, and how a reply is gathered up to a limit.
 * An id is encoded alone, joined to the others with commas and encoded again as a field value, so
 * two decodings with a split between them give it back.
 */
#include "social/FormText.h"

#include <gtest/gtest.h>

#include <string>

#include "social/ReplyWriter.h"

namespace {

TEST(FormTextTest, EveryByteThatCouldEndOrSplitAValueIsEscaped) {
  // The texts are std::string because one of them holds a zero byte, which would end a plain C
  // string.
  const struct {
    std::string plain;
    std::string encoded;
  } cases[] = {
      {"a&b=c", "a%26b%3Dc"},     {"100%", "100%25"},
      {"x,y", "x%2Cy"},           {"line\nbreak", "line%0Abreak"},
      {"a+b c", "a%2Bb%20c"},     {"\xE5\x90\x8D", "%E5%90%8D"},
      {"Az09-._~", "Az09-._~"},   {"", ""},
      {std::string("\0x", 2), "%00x"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormText::percentEncode(c.plain), c.encoded) << c.plain;
}

TEST(FormTextTest, TheBodyIsInNameOrderAndAnIdHoldingACommaStaysOneId) {
  EXPECT_EQ(FormText::body({{"other_ids", "1&domain_type=weibo"}, {"domain_type", "fb"}, {"domain_user_id", "me"}}),
            "domain_type=fb&domain_user_id=me&other_ids=1%26domain_type%3Dweibo");
  const PersonList friends = {{"X", "x,y", ""}, {"A", "a", ""}, {"P", "100%", ""}};
  const std::string ids = FormText::friendIds(friends);
  EXPECT_EQ(ids, "x%2Cy,a,100%25");
  // The field is encoded once more as a whole: the server's form decoding
  // gives back `ids`, whose literal commas are the only separators.
  EXPECT_EQ(FormText::body({{"other_ids", ids}}), "other_ids=x%252Cy%2Ca%2C100%2525");
  EXPECT_EQ(FormText::friendIds({}), "");
}

TEST(ReplyWriterTest, AppendsUntilTheLimitAndTakesNothingWithoutAText) {
  char bytes[] = "abcdef";
  std::string reply;
  // Size times count is the number of bytes taken: 2 * 3 is 6.
  EXPECT_EQ(writer(bytes, 2, 3, &reply), 6u);
  EXPECT_EQ(writer(bytes, 1, 2, &reply), 2u);
  EXPECT_EQ(reply, "abcdefab");
  EXPECT_EQ(writer(bytes, 1, 6, nullptr), 0u);

  // One byte below the limit: two bytes are refused whole, not cut to one, and a single byte still
  // fits.
  std::string big(kMaxPlatformReplyBytes - 1, 'x');
  EXPECT_EQ(writer(bytes, 1, 2, &big), 0u) << "past the limit";
  EXPECT_EQ(big.size(), kMaxPlatformReplyBytes - 1);
  EXPECT_EQ(writer(bytes, 1, 1, &big), 1u) << "up to the limit";
  // The product does not fit in size_t, so it must be refused before it is compared with the
  // limit.
  EXPECT_EQ(writer(bytes, static_cast<std::size_t>(-1), 2, &reply), 0u) << "a size that overflows";
}

}  // namespace
