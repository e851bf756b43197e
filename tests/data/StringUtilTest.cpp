/*
 * Checks the StringUtil helpers for splitting, trimming, letter case, paths and searching, mostly
 * through tables of input and expected result. Trimming and case changes work on the string passed
 * in, while splitPath fills output strings.
 */
#include "data/StringUtil.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Fields = std::vector<std::string>;

TEST(StringUtilTest, SplittingKeepsEmptyFieldsAndDiffersOnlyOnEmptyText) {
  struct Case {
    std::string text;
    std::string delimiter;
    Fields hKill;
    Fields split;
  };
  // A delimiter at the end yields a last empty field, so "0|1|" has three. An empty delimiter
  // cannot split and gives the whole text as one field. Note that hKillString takes the delimiter
  // first and split takes the text first.
  const Case cases[] = {
      {"0|1|", "|", {"0", "1", ""}, {"0", "1", ""}},
      {"", "|", {}, {""}},
      {"|", "|", {"", ""}, {"", ""}},
      {"abc", "|", {"abc"}, {"abc"}},
      {"a::b::", "::", {"a", "b", ""}, {"a", "b", ""}},
      {"a,b", "", {"a,b"}, {"a,b"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("'" + c.text + "' at '" + c.delimiter + "'");
    EXPECT_EQ(StringUtil::hKillString(c.delimiter, c.text), c.hKill);
    EXPECT_EQ(StringUtil::split(c.text, c.delimiter), c.split);
  }
  // The third argument limits the number of fields. What lies beyond it is dropped and not joined
  // to the last field: c and d are gone.
  EXPECT_EQ(StringUtil::split("a,b,c,d", ",", 2), (Fields{"a", "b"}));
  EXPECT_EQ(StringUtil::split("a,b", ",", 5), (Fields{"a", "b"}));
  EXPECT_EQ(StringUtil::split("a,b", ",", 0), Fields{});
}

TEST(StringUtilTest, TrimRemovesTheGivenCharactersFromTheChosenEnds) {
  struct Case {
    bool left;
    bool right;
    std::string expected;
  };
  const Case cases[] = {{true, true, "a b"}, {true, false, "a b\t "}, {false, true, " \ta b"}, {false, false, " \ta b\t "}};
  for (const Case& c : cases) {
    // Made anew for each case because trim changes it in place. The blank between a and b must
    // survive in all four.
    std::string s = " \ta b\t ";
    StringUtil::trim(s, " \t", c.left, c.right);
    EXPECT_EQ(s, c.expected);
  }
  std::string blank = "   ";
  StringUtil::trim(blank);
  EXPECT_EQ(blank, "");
  // An entry trimmed down to nothing stays in the list as an empty string, so positions do not
  // shift.
  Fields list = {"xax", "b", "xx"};
  StringUtil::trimList(list, "x");
  EXPECT_EQ(list, (Fields{"a", "b", ""}));
}

TEST(StringUtilTest, CaseChangesTouchOnlyAsciiLetters) {
  // In UTF-8 the é is two bytes above the ASCII range, and changing either would break the
  // character.
  std::string s = "aZ9_é";
  StringUtil::toUpperCase(s);
  EXPECT_EQ(s, "AZ9_é");
  StringUtil::tolowerCase(s);
  EXPECT_EQ(s, "az9_é");
}

TEST(StringUtilTest, PathsSplitAtTheLastSlashAndDot) {
  EXPECT_EQ(StringUtil::normPath("a\\b\\c.png"), "a/b/c.png");
  // Without a dot in its last part the path is taken as a folder and gets a closing slash.
  EXPECT_EQ(StringUtil::normPath("a\\b"), "a/b/");

  struct Case {
    std::string full;
    std::string dir;
    std::string file;
    std::string base;
    std::string ext;
  };
  // For "ui/menu", which has no dot, the folder gains a slash while the file and base names are
  // the whole path. In "a.b/c.tar.gz" only the last dot starts the extension.
  const Case cases[] = {
      {"ui\\menu\\start.png", "ui/menu/", "start.png", "start", "png"},
      {"start.png", "", "start.png", "start", "png"},
      {"ui/menu", "ui/menu/", "ui/menu", "ui/menu", ""},
      {"a.b/c.tar.gz", "a.b/", "c.tar.gz", "c.tar", "gz"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.full);
    std::string dir;
    std::string file;
    StringUtil::splitPath(c.full, dir, file);
    EXPECT_EQ(dir, c.dir);
    EXPECT_EQ(file, c.file);
    std::string base;
    std::string ext;
    StringUtil::splitPath(c.full, dir, base, ext);
    EXPECT_EQ(base, c.base);
    EXPECT_EQ(ext, c.ext);
  }
}

TEST(StringUtilTest, FindsPartsAtTheFrontTheEndOrAnywhere) {
  EXPECT_TRUE(StringUtil::findFront("ui_", "ui_02.ini"));
  EXPECT_FALSE(StringUtil::findFront("UI_", "ui_02.ini"));
  EXPECT_TRUE(StringUtil::findFront("UI_", "ui_02.ini", true));
  // The part is one character longer than the text, so the comparison must not run past the end.
  EXPECT_FALSE(StringUtil::findFront("ui_02.ini!", "ui_02.ini"));
  EXPECT_TRUE(StringUtil::findLast(".ini", "ui_02.ini"));
  EXPECT_TRUE(StringUtil::findLast(".INI", "ui_02.ini", true));
  EXPECT_FALSE(StringUtil::findLast(".png", "ui_02.ini"));
  EXPECT_TRUE(StringUtil::find("_02", "ui_02.ini"));
  EXPECT_TRUE(StringUtil::find("I_0", "ui_02.ini", true));
  EXPECT_FALSE(StringUtil::find("I_0", "ui_02.ini"));
  EXPECT_TRUE(StringUtil::find("", ""));
}

}  // namespace
