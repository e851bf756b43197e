/*
 * Parses one in-memory ini text into a KobIniFile and checks what the typed getters return for
 * well-formed, malformed and missing values. The fixture builds a new file object before each test
 * and releases it afterwards, so the tests share the text but no state. Where a value lacks the
 * shape a getter wants, the result is zero, an empty object or an empty list, while getImageInfo
 * reports it through its return value. The last test does without the fixture and loads from a
 * null path.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/MessageBoxCapture.h"
#include "data/IniBytes.h"
#include "data/KobIniFile.h"

namespace {

/// One file holding every value the getters are tried on, each under the key
/// that names it, in section "v".
class KobIniFileGettersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string bytes = iniFile(
        "[v]\r\n"
        "int=42\r\n"
        "negative=-7px\r\n"
        "spaced= 12\r\n"
        "word=abc\r\n"
        "huge=99999999999999999999\r\n"
        "real=0.25\r\n"
        "exp=1e3\r\n"
        "list=3,4,5\r\n"
        "point={12.5,40}\r\n"
        "bare=12,40\r\n"
        "pointSpaced= {1,2}\r\n"
        "pointThree={1,2,3}\r\n"
        "pointNested={{1,2}}\r\n"
        "pointOpen={1,2\r\n"
        "pointEmpty={,}\r\n"
        "rect={{1,2},{30,40}}\r\n"
        "rectFlat={1,2,30,40}\r\n"
        "rectTail={{1,2},{30,40}}x\r\n"
        "strings=\"a\",\"b\"\r\n"
        "stringsLoose=x\"a\" y \"\",\"c\r\n"
        "stringsOpen=\"a\r\n"
        "image=\"btn.png,{120,40}\"\r\n"
        "imageBadPoint=\"btn.png,x,y\"\r\n"
        "imageTwoParts=\"btn.png,{120}\"\r\n"
        "imageUnquoted=btn.png,{120,40}\r\n"
        "imageQuote=\"\r\n"
        "[w]\r\n"
        "[B]\r\n");
    // A fatal failure here makes GoogleTest skip the test body but still call TearDown, so the
    // file is released either way.
    ASSERT_TRUE(parseInto(*m_file, bytes));
  }
  void TearDown() override { m_file->release(); }

  // GoogleTest constructs a new fixture object for each test, so no test sees a file that another
  // one has used.
  kob::KobIniFile* m_file = new kob::KobIniFile();
};

TEST_F(KobIniFileGettersTest, NumbersReadAsTheCLibraryReadsThem) {
  struct Case {
    const char* key;
    int asInt;
    double asDouble;
  };
  // Each reading stops at the first character that does not fit its type: "1e3" is 1 as an int but
  // 1000 as a double, and "0.25" is 0 as an int.
  const Case cases[] = {
      {"int", 42, 42.0},        {"negative", -7, -7.0}, {"spaced", 12, 12.0},    {"word", 0, 0.0},
      {"real", 0, 0.25},        {"exp", 1, 1000.0},     {"missing", 0, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(m_file->getInt("v", c.key), c.asInt);
    EXPECT_DOUBLE_EQ(m_file->getDouble("v", c.key), c.asDouble);
    EXPECT_FLOAT_EQ(m_file->getFloat("v", c.key), static_cast<float>(c.asDouble));
  }
  // The text exceeds even a 64-bit integer, so a conversion that goes through a wider type is
  // covered as well.
  EXPECT_EQ(m_file->getInt("v", "huge"), 2147483647);  // held to the range, no overflow
  EXPECT_EQ(m_file->getInt("nosection", "int"), 0);
  // The text keeps the leading blank that the number getters skip.
  EXPECT_EQ(m_file->getString("v", "spaced"), " 12");
  EXPECT_EQ(m_file->getString("v", "missing"), "");
  EXPECT_EQ(m_file->getString("V", "int"), "");  // names are case-sensitive
}

TEST_F(KobIniFileGettersTest, IntByIndexTakesOnePartOfACommaList) {
  EXPECT_EQ(m_file->getIntByIndex("v", "list", 0), 3);
  EXPECT_EQ(m_file->getIntByIndex("v", "list", 1), 4);
  EXPECT_EQ(m_file->getIntByIndex("v", "list", 2), 5);
  // One past the last part reads as 0, the same as a missing key, so a caller cannot tell either
  // from a stored 0.
  EXPECT_EQ(m_file->getIntByIndex("v", "list", 3), 0);
  EXPECT_EQ(m_file->getIntByIndex("v", "int", 0), 42);
  EXPECT_EQ(m_file->getIntByIndex("v", "missing", 0), 0);
}

TEST_F(KobIniFileGettersTest, PointsSizesAndRectanglesNeedTheirExactShape) {
  struct Case {
    const char* key;
    engine::Point point;
  };
  // Only {x,y} without anything around it is a point. The blank before the brace in "pointSpaced"
  // is enough to give (0,0), although the number getters accept such a blank.
  const Case points[] = {
      {"point", {12.5f, 40.0f}}, {"bare", {}},       {"pointSpaced", {}}, {"pointThree", {}},
      {"pointNested", {}},       {"pointOpen", {}},  {"pointEmpty", {}},  {"missing", {}},
  };
  for (const Case& c : points) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(m_file->getPoint("v", c.key), c.point);
  }
  EXPECT_EQ(m_file->getSize("v", "point"), engine::Size(12.5f, 40.0f));
  EXPECT_EQ(m_file->getSize("v", "bare"), engine::Size());

  // The two inner pairs fill the four values in order. The same numbers without inner braces, or
  // with an "x" after the last brace, give an empty rectangle.
  EXPECT_EQ(m_file->getRect("v", "rect"), engine::Rect(1, 2, 30, 40));
  EXPECT_EQ(m_file->getRect("v", "rectFlat"), engine::Rect());
  EXPECT_EQ(m_file->getRect("v", "rectTail"), engine::Rect());
  EXPECT_EQ(m_file->getRect("v", "point"), engine::Rect());
}

TEST_F(KobIniFileGettersTest, StringListsAreTheQuotedParts) {
  using List = std::vector<std::string>;
  EXPECT_EQ(m_file->getStringList("v", "strings"), (List{"a", "b"}));
  // Text outside the quotes is dropped: x"a" y "","c yields "a" and an empty string, and the last
  // quote never closes, so c is lost.
  EXPECT_EQ(m_file->getStringList("v", "stringsLoose"), (List{"a", ""}));
  EXPECT_EQ(m_file->getStringList("v", "stringsOpen"), List{});
  EXPECT_EQ(m_file->getStringList("v", "int"), List{});
  EXPECT_EQ(m_file->getStringList("v", "missing"), List{});
}

TEST_F(KobIniFileGettersTest, ImageInfoIsAQuotedNameAndPoint) {
  std::string name = "unchanged";
  engine::Point pos(-1, -1);
  // Splitting the quoted text at its commas gives three parts: btn.png, {120 and 40}.
  ASSERT_TRUE(m_file->getImageInfo("v", "image", name, pos));
  EXPECT_EQ(name, "btn.png");
  EXPECT_EQ(pos, engine::Point(120, 40));

  // Three parts but no point shape: the name is taken, the point reads as (0,0).
  ASSERT_TRUE(m_file->getImageInfo("v", "imageBadPoint", name, pos));
  // The point still held (120,40) from the call above, so (0,0) shows that it was overwritten.
  EXPECT_EQ(pos, engine::Point());

  // Each of these must fail and leave both outputs alone. "imageQuote" is a single quote
  // character, which must not count as both the opening and the closing one.
  for (const char* key : {"imageTwoParts", "imageUnquoted", "imageQuote", "missing"}) {
    SCOPED_TRACE(key);
    std::string keptName = "kept";
    engine::Point keptPos(7, 8);
    EXPECT_FALSE(m_file->getImageInfo("v", key, keptName, keptPos));
    EXPECT_EQ(keptName, "kept");
    EXPECT_EQ(keptPos, engine::Point(7, 8));
  }
}

TEST_F(KobIniFileGettersTest, SectionsAreListedInByteOrder) {
  // The text has the order v, w, B, but 'B' is 0x42 and 'v' is 0x76. Sections without keys are
  // listed too.
  EXPECT_EQ(m_file->getSectionList(), (std::vector<std::string>{"B", "v", "w"}));
}

TEST(KobIniFileLoadTest, ANullPathIsAFailedCheck) {
  // Must exist before the failing call so that it records the message box.
  MessageBoxCapture boxes;
  auto* file = new kob::KobIniFile();
  EXPECT_FALSE(file->initWithFileName(nullptr));
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_EQ(boxes.shown()[0].title, "Assert error");
  EXPECT_NE(boxes.shown()[0].text.find(" function:initWithFileName line:"), std::string::npos);
  // A failed init leaves the object with its creator, which still has to release it.
  file->release();
  EXPECT_EQ(kob::KobIniFile::createWithFileName(nullptr), nullptr);
}

}  // namespace
