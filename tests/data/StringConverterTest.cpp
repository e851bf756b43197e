/*
 * Fixes how StringConverter writes numbers and truth values as text and how it reads the leading
 * integer of a text back.
 */
#include "data/StringConverter.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(StringConverterTest, NumbersPadToTheirWidth) {
  EXPECT_EQ(StringConverter::toString(7, 3, '0'), "007");
  EXPECT_EQ(StringConverter::toString(-7, 4), "  -7");
  // The width is a minimum, so longer numbers are not cut.
  EXPECT_EQ(StringConverter::toString(12345, 3, '0'), "12345");
  EXPECT_EQ(StringConverter::toString(5L), "5");
  EXPECT_EQ(StringConverter::toString(4000000000UL, 12, '*'), "**4000000000");
  EXPECT_EQ(StringConverter::toString(2.5, 1), "2.5");
  // Rounding comes first: 0.126 becomes "0.13", then two zeros fill it up to six characters.
  EXPECT_EQ(StringConverter::toString(0.126, 2, 6, '0'), "000.13");
}

TEST(StringConverterTest, TruthValuesReadAsWords) {
  EXPECT_EQ(StringConverter::toString(true), "true");
  EXPECT_EQ(StringConverter::toString(false), "false");
  EXPECT_EQ(StringConverter::toString(true, true), "yes");
  EXPECT_EQ(StringConverter::toString(false, true), "no");
}

TEST(StringConverterTest, TextReadsAsItsLeadingNumber) {
  struct Case {
    const char* text;
    int asInt;
  };
  // Text without a leading number gives 0, and values beyond int stop at its limits.
  const Case cases[] = {{"42", 42},   {"  -13x", -13}, {"+8", 8}, {"abc", 0},
                        {"", 0},      {"3.9", 3},      {"99999999999", INT_MAX},
                        {"-99999999999", INT_MIN}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(StringConverter::parseInt(c.text), c.asInt);
  }
  // Needs a platform whose long has 64 bits.
  EXPECT_EQ(StringConverter::parseLong("99999999999"), 99999999999L);
}

}  // namespace
