// Events for a driving program are one JSON object a line, whatever the text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/EventLine.h"

namespace {

TEST(EventLineTest, FieldsAreWrittenAsJsonAndNothingGoesOutWithoutASink) {
  std::vector<std::string> lines;
  // Sent with no sink set, so it must vanish; otherwise two lines would be counted below.
  engine::EventLine("board").field("board", std::vector<int>{1, 0, 12}).send();
  engine::EventLine::setSink([&lines](const std::string& line) { lines.push_back(line); });
  engine::EventLine("board")
      .field("board", std::vector<int>{1, 0, 12})
      .field("score", 120)
      .field("text", std::string("tab\tbell\x07 \xe4\xb8\xad"))
      .send();
  // The sink holds a reference to the local `lines`, so it is removed before that goes.
  engine::EventLine::setSink(nullptr);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "{\"event\":\"board\",\"board\":[1,0,12],\"score\":120,\"text\":\"tab\\tbell\\u0007 \xe4\xb8\xad\"}");
}

}  // namespace
