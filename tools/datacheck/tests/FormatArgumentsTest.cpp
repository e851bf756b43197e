// printf conversions as they must match between the two languages.
#include <gtest/gtest.h>

#include "FormatArguments.h"

namespace {

using datacheck::describeConversions;
using datacheck::scanFormatArguments;

// In the third row the %% after %.2f adds nothing to the list, while the five real conversions
// keep their flags, widths and positions. A percent sign at the end of the text, or before a
// letter that is no conversion, counts as stray.
TEST(FormatArgumentsTest, ListsConversionsInOrderAndSkipsLiteralPercent) {
  const struct {
    const char* text;
    const char* conversions;
    std::size_t stray;
  } cases[] = {
      {"no arguments", "none", 0},
      {"Level %d: %s", "%d %s", 0},
      {"%.2f%% off, %5d left, %-3s, %ld, %1$s", "%.2f %5d %-3s %ld %1$s", 0},
      {"100%% done", "none", 0},
      {"100%", "none", 1},
      {"%y is no conversion", "none", 1},
  };
  for (const auto& c : cases) {
    const datacheck::FormatArguments arguments = scanFormatArguments(c.text);
    EXPECT_EQ(describeConversions(arguments.conversions), c.conversions) << c.text;
    EXPECT_EQ(arguments.stray.size(), c.stray) << c.text;
  }
}

}  // namespace
