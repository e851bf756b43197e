/*
 * Pins down what JsonReply accepts and how it reads members afterwards. Parsing is strict: text
 * that is not one whole object, or that holds a string or number the client cannot store, is
 * refused as a whole. Reading is lenient: a missing or unsuitable member gives zero, empty text or
 * an empty list. The last test reuses one object to show that no parse leaks into the next.
 */
#include <gtest/gtest.h>

#include <string>

#include "net/JsonReply.h"

namespace {

// Puts `depth` arrays inside one object: 2 gives {"a":[[]]}. Brackets always balance, so only the
// depth can get the text refused.
std::string nested(int depth) {
  std::string text = "{\"a\":";
  for (int i = 0; i < depth; ++i) text += "[";
  for (int i = 0; i < depth; ++i) text += "]";
  return text + "}";
}

struct ParseCase {
  std::string text;
  bool isObject;
};

TEST(JsonReplyTest, OnlyOneWholeObjectIsAReply) {
  const ParseCase cases[] = {
      {R"({"status":0})", true},
      {"{}", true},
      {" \r\n{\"a\":1}\n ", true},
      {"[1,2]", false},
      {"17", false},
      {"\"text\"", false},
      {"null", false},
      {"", false},
      {"   ", false},
      {R"({"a":1} and more)", false},
      {R"({"a":1}{"b":2})", false},
      {R"({"a":)", false},
      {"<html>status 0</html>", false},
      {nested(20), true},
      // Deeper than json-c's default limit: refused rather than recursed into.
      {nested(5000), false},
  };
  for (const ParseCase& c : cases) {
    JsonReply reply;
    // Cutting the message at 60 characters matters for the deepest case, whose text is 10006
    // characters long.
    EXPECT_EQ(reply.parse(c.text), c.isObject) << c.text.substr(0, 60);
  }
}

TEST(JsonReplyTest, MissingOrOddMembersReadAsZeroOrEmpty) {
  JsonReply reply;
  // Everything below reads this one reply, so a refused parse has to end the test here.
  ASSERT_TRUE(reply.parse(R"({"status":5,"id":17,"name":null,"price":0.99,"top":2147483647,"low":-2147483648,)"
                          R"("text":"42","bigText":"99999999999","word":"4x","object":{"id":"9"},"array":["a"],)"
                          R"("yes":true,"list":[{"id":3},7,"x",{"name":"n"}],"notList":{"id":1}})"));
  EXPECT_EQ(reply.getInt("status"), 5);
  EXPECT_EQ(reply.getInt("missing"), 0);
  EXPECT_EQ(reply.getText("id"), "17") << "a number reads as its decimal text";
  EXPECT_EQ(reply.getText("name"), "") << "null is no text";
  EXPECT_EQ(reply.getText("missing"), "");
  EXPECT_FLOAT_EQ(static_cast<float>(reply.getNumber("price")), 0.99f);
  EXPECT_EQ(reply.getInt("top"), 2147483647);
  // Written as a subtraction because 2147483648 does not fit an int, which would give the plain
  // negated literal a wider type.
  EXPECT_EQ(reply.getInt("low"), -2147483647 - 1);
  EXPECT_EQ(reply.getInt("text"), 42) << "a numeric text is a number";
  EXPECT_FLOAT_EQ(static_cast<float>(reply.getNumber("text")), 42.0f);
  // The same digits as a bare number would make parse refuse the reply; inside quotes they pass
  // and only the int reading gives 0.
  EXPECT_EQ(reply.getInt("bigText"), 0) << "a text beyond the int range is no int";
  EXPECT_EQ(reply.getInt("word"), 0);
  EXPECT_EQ(reply.getNumber("word"), 0.0);
  for (const char* wrongKind : {"object", "array", "yes"}) {
    EXPECT_EQ(reply.getText(wrongKind), "") << wrongKind << " is no text";
    EXPECT_EQ(reply.getInt(wrongKind), 0) << wrongKind << " is no int";
    EXPECT_EQ(reply.getNumber(wrongKind), 0.0) << wrongKind << " is no number";
  }
  EXPECT_TRUE(reply.getArray("notList").empty());
  EXPECT_TRUE(reply.getArray("missing").empty());

  const std::vector<JsonValue> list = reply.getArray("list");
  // Elements that are not objects keep their places, so indexes match the reply; the size must
  // hold before the indexing below.
  ASSERT_EQ(list.size(), 4u);
  EXPECT_EQ(list[0].getInt("id"), 3);
  EXPECT_EQ(list[1].getInt("id"), 0) << "an element that is no object has no members";
  EXPECT_EQ(list[2].getText("name"), "");
  EXPECT_EQ(list[3].getText("name"), "n");
}

TEST(JsonReplyTest, RefusesWhatNoCallMayStore) {
  // In order: valid escapes and UTF-8; a byte UTF-8 never uses, a cut sequence and an encoded
  // surrogate; NUL characters, also nested; a status that is not an int; numbers outside the int
  // range, fractions included; NaN and infinity; and last the lowest int beside a fraction, both
  // allowed.
  const ParseCase cases[] = {
      {R"({"status":0})", true},
      {R"({"a":"caf\u00e9 \u4e2d \ud83d\ude00"})", true},
      {"{\"a\":\"caf\xc3\xa9\"}", true},
      {"{\"a\":\"\xff\"}", false},
      {"{\"a\":\"\xe4\xb8\"}", false},
      {"{\"a\":\"\xed\xa0\x80\"}", false},
      {R"({"a":"x\u0000y"})", false},
      {R"({"a":[{"b":["\u0000"]}]})", false},
      {R"({"status":"0"})", false},
      {R"({"status":true})", false},
      {R"({"status":1.0})", false},
      {R"({"status":2147483648})", false},
      {R"({"a":-2147483649})", false},
      {R"({"a":[1,2,4294967296]})", false},
      {R"({"a":2147483647.5})", false},
      {R"({"a":NaN})", false},
      {R"({"a":-Infinity})", false},
      {R"({"a":-2147483648,"b":0.5})", true},
  };
  for (const ParseCase& c : cases) {
    JsonReply reply;
    EXPECT_EQ(reply.parse(c.text), c.isObject) << c.text;
    // The error text is empty exactly when parse succeeds.
    EXPECT_EQ(std::string(reply.error()).empty(), c.isObject) << c.text;
  }
}

TEST(JsonReplyTest, AReplyCanBeParsedAgain) {
  JsonReply reply;
  ASSERT_TRUE(reply.parse(R"({"status":3})"));
  // An array is well-formed JSON, so this shows that a refusal for the wrong kind also clears the
  // old members.
  EXPECT_FALSE(reply.parse("[]"));
  EXPECT_EQ(reply.getInt("status"), 0) << "a failed parse leaves nothing of the last reply";
  ASSERT_TRUE(reply.parse(R"({"status":4})"));
  EXPECT_EQ(reply.getInt("status"), 4);
}

}  // namespace
