/*
 * Checks both ways a failed KOB_ASSERT is reported, through one helper that asserts its argument
 * is positive. With a MessageBoxCapture alive the report is read from the captured box; without
 * one it is read from the log sink.
 */
#include "engine/base/Assert.h"

#include <gtest/gtest.h>

#include <string>

#include "base/MessageBoxCapture.h"
#include "engine/base/Log.h"

namespace {

// __LINE__ + 1 is the line directly below, so checkPositive must stay there, on one line.
const int kCheckLine = __LINE__ + 1;
bool checkPositive(int value) { return KOB_ASSERT(value > 0); }

TEST(AssertTest, AFailedCheckShowsFileFunctionAndLineAndYieldsFalse) {
  MessageBoxCapture boxes;
  EXPECT_TRUE(checkPositive(1));
  EXPECT_TRUE(boxes.shown().empty());

  EXPECT_FALSE(checkPositive(0));
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_EQ(boxes.shown()[0].title, "Assert error");
  EXPECT_EQ(boxes.shown()[0].text,
            std::string(__FILE__) + " function:checkPositive line:" + std::to_string(kCheckLine));
}

std::string g_lastLogLine;
void keepLine(const char* line) { g_lastLogLine = line; }

TEST(AssertTest, WithoutAMessageBoxTheFailureIsLogged) {
  engine::setLogSink(keepLine);
  EXPECT_FALSE(checkPositive(-3));
  engine::setLogSink(nullptr);
  EXPECT_EQ(g_lastLogLine.rfind("Assert error: ", 0), 0u) << g_lastLogLine;
  EXPECT_NE(g_lastLogLine.find(" function:checkPositive line:"), std::string::npos) << g_lastLogLine;
}

}  // namespace
