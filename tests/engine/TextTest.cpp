/*
 * Checks how text is measured, broken into lines, aligned and turned into labels. It relies on the
 * fixed metrics of the headless backend, so widths and heights can be worked out by hand and do
 * not depend on installed fonts. The lower tests call the layouter or the backend directly, while
 * the label tests go through LabelTTF and LabelAtlas and look at the content size or at the
 * recorded draws. Font choice is tested apart, by comparing the resolved paths.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "TempFolder.h"
#include "engine/Fonts.h"
#include "engine/ImageFile.h"
#include "engine/LabelAtlas.h"
#include "engine/LabelTTF.h"
#include "engine/TextLayouter.h"

namespace {

using namespace engine;

std::vector<std::string> linesOf(const TextLayout& layout) {
  std::vector<std::string> lines;
  for (const auto& line : layout.lines) lines.push_back(line.text);
  return lines;
}

class TextTest : public EngineTest {
 protected:
  // The font name is left empty, so the text itself decides the font. A zero in the box means no
  // limit in that direction.
  TextLayout layout(const std::string& text, float size, const Size& box,
                    TextHAlignment h = TextHAlignment::Left, TextVAlignment v = TextVAlignment::Top) {
    return TextLayouter::layout(m_runner.backend(), Fonts::resolve("", size, text), text, box, h, v);
  }
};

// The headless metrics: half the size per Latin character, the full size per
// Chinese one, lines 1.2 sizes high.
TEST_F(TextTest, LinesBreakAtSpacesAroundChineseAndInsideOverlongWords) {
  // At size 20 a Latin character is 10 wide and a Chinese one 20. "hello world" takes 110 of 120
  // and " foo" would make it 150, so the line breaks and the space at the break is dropped. In the
  // mixed case "ab" and one Chinese character fill exactly 40, which still fits.
  struct Case {
    const char* what;
    std::string text;
    float width;
    std::vector<std::string> lines;
  } cases[] = {
      {"no box: one line", "hello world foo", 0, {"hello world foo"}},
      {"the next word would not fit", "hello world foo", 120, {"hello world", "foo"}},
      {"newlines always break", "ab\ncd", 0, {"ab", "cd"}},
      {"a word longer than the box", "abcdefghij", 40, {"abcd", "efgh", "ij"}},
      {"Chinese breaks between any two characters",
       "\xE4\xB8\xAD\xE6\x96\x87\xE5\xAD\x97\xE5\xB9\x95", 40,
       {"\xE4\xB8\xAD\xE6\x96\x87", "\xE5\xAD\x97\xE5\xB9\x95"}},
      {"mixed: Latin before Chinese", "ab\xE4\xB8\xAD\xE6\x96\x87", 40, {"ab\xE4\xB8\xAD", "\xE6\x96\x87"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(linesOf(layout(c.text, 20, Size(c.width, 0))), c.lines);
  }
}

TEST_F(TextTest, TheHeadlessMetricsMeasureEachBadByteAsALatinCharacter) {
  const FontSpec font = Fonts::resolve("", 20, "");
  // A broken sequence costs 10 per byte and the bytes after it are read afresh: E4 followed by
  // "ab" gives 10 + 20 = 30. The literal is split there because a hex escape would otherwise
  // swallow the letters a and b as digits.
  const struct {
    const char* what;
    std::string text;
    float width;
  } cases[] = {
      {"Latin", "ab", 20},
      {"Chinese", "\xE4\xB8\xAD\xE6\x96\x87", 40},
      {"past the basic plane", "\xF0\x9F\x98\x80", 20},
      {"a lead byte keeps the letters after it", "\xE4" "ab", 30},
      {"a cut sequence at the end", "a\xE4\xB8", 30},
      {"bytes above 0xF7", "\xF8\xE4\xB8\xAD", 30},
  };
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(m_runner.backend().measureText(font, c.text), c.width) << c.what;
  }
}

TEST_F(TextTest, LinesAreAlignedInsideTheirBox) {
  // The lines are 110 and 30 wide, so centring in 120 leaves 5 and 45 on the left. Two lines of 24
  // leave 52 of the 100, half of it above the first line, and y grows downwards.
  const TextLayout centred = layout("hello world foo", 20, Size(120, 100), TextHAlignment::Center,
                                    TextVAlignment::Center);
  ASSERT_EQ(centred.lines.size(), 2u);
  EXPECT_FLOAT_EQ(centred.lines[0].x, 5);
  EXPECT_FLOAT_EQ(centred.lines[1].x, 45);
  EXPECT_FLOAT_EQ(centred.lines[0].y, 26) << "48 high in 100, centred";
  EXPECT_FLOAT_EQ(centred.lines[1].y, 50);
  const TextLayout bottom = layout("ab", 20, Size(100, 100), TextHAlignment::Right, TextVAlignment::Bottom);
  EXPECT_FLOAT_EQ(bottom.lines[0].x, 80);
  // One line of 24 at the bottom of 100 starts at 76.
  EXPECT_FLOAT_EQ(bottom.lines[0].y, 76);
}

TEST_F(TextTest, ALabelIsAsBigAsItsBoxOrItsText) {
  LabelTTF* natural = LabelTTF::create("hello", "", 30);
  ASSERT_NE(natural, nullptr);
  // Five characters of 15 give 75, and one line of 30 * 1.2 gives 36.
  EXPECT_EQ(natural->getContentSize(), Size(75, 36));
  LabelTTF* boxed = LabelTTF::create("hello world foo", "", 20, Size(120, 0), TextHAlignment::Left);
  // The width comes from the box even though the longest line is only 110; the height is open and
  // grows to two lines.
  EXPECT_EQ(boxed->getContentSize(), Size(120, 48));
  EXPECT_EQ(boxed->getLineCount(), 2);
  boxed->setString("hi");
  EXPECT_EQ(boxed->getContentSize(), Size(120, 24));
  LabelTTF* empty = LabelTTF::create("", "", 20, Size(300, 50), TextHAlignment::Center);
  // Even without text, a label with a full box keeps the size of that box.
  EXPECT_EQ(empty->getContentSize(), Size(300, 50));
}

TEST_F(TextTest, TheFontIsChosenByNameOrByContent) {
  EXPECT_EQ(Fonts::resolve("", 20, "Start").path, Fonts::latinFont());
  // Chinese text overrides a Latin font name, since the name alone would not give the glyphs.
  EXPECT_EQ(Fonts::resolve("Arial", 20, "\xE5\xBC\x80\xE5\xA7\x8B").path, Fonts::chineseFont());
  EXPECT_EQ(Fonts::resolve("wqy-microhei", 20, "Start").path, Fonts::chineseFont());
  TempFolder folder;
  folder.write("Own.ttf", "not really a font");
  // An existing file is chosen by its path, without a look at its contents; a missing one falls
  // back to the default font.
  EXPECT_EQ(Fonts::resolve(folder.file("Own.ttf"), 20, "x").path, folder.file("Own.ttf"));
  EXPECT_EQ(Fonts::resolve(folder.file("Gone.ttf"), 20, "x").path, Fonts::latinFont());
}

TEST_F(TextTest, AnAtlasLabelDrawsOneCellPerKnownCharacter) {
  TempFolder folder;
  // 16 x 14 glyphs, "0" to "?" in one row of 16 cells.
  ASSERT_TRUE(ImageFile::writePng(folder.file("n2.png"), 256, 14, std::vector<std::uint8_t>(256 * 14 * 4, 255)));
  LabelAtlas* label = LabelAtlas::create("153;200", folder.file("n2.png"), 16, 14, '0');
  ASSERT_NE(label, nullptr);
  // Seven characters, the semicolon included, each take a cell of 16.
  EXPECT_EQ(label->getContentSize(), Size(7 * 16, 14));
  label->setString("12a");
  m_scene->addChild(label);
  m_runner.frame();
  ASSERT_EQ(m_runner.backend().lastFrame().size(), 1u);
  // Two known characters of two triangles each make 2 * 6 = 12 vertices.
  EXPECT_EQ(m_runner.backend().lastFrame()[0].vertexCount, 12) << "'a' is outside the atlas and left empty";
  EXPECT_EQ(LabelAtlas::create("1", folder.file("none.png"), 16, 14, '0'), nullptr);
}

}  // namespace
