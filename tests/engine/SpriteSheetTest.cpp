/*
 * Checks the path from a sprite sheet on disk to the quads that are drawn. The helpers build
 * property-list text, the fixture stores it in a temporary folder beside a real 64 x 32 picture,
 * and the shared frame cache loads it and hands out frames by name. Sprites made from those frames
 * are then examined directly, or through the draw records that the headless backend keeps for the
 * last frame. The failure cases expect a sheet to be taken whole or not at all. The last test
 * exercises the property-list parser by itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "TempFolder.h"
#include "engine/ImageFile.h"
#include "engine/PropertyList.h"
#include "engine/Sprite.h"
#include "engine/SpriteBatchNode.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

namespace {

using namespace engine;

/// The property-list form sheet packers write, format 2.
std::string sheet(const std::string& frames, const std::string& picture = "units.png") {
  // The picture is named without a folder, so the loader has to look for it beside the sheet. The
  // frames text must be complete key and dict pairs, since it is pasted in unescaped.
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
         "<plist version=\"1.0\">\n<dict>\n  <key>frames</key>\n  <dict>\n" +
         frames +
         "  </dict>\n  <key>metadata</key>\n  <dict>\n    <key>format</key>\n    <integer>2</integer>\n"
         "    <key>textureFileName</key>\n    <string>" +
         picture + "</string>\n    <key>size</key>\n    <string>{64,32}</string>\n  </dict>\n</dict>\n</plist>\n";
}

// The rectangle of a rotated frame gives its upright size: "{{16,0},{20,10}}" with rotated set
// covers 10 x 20 pixels of the picture. An empty sourceSize stands for 16 x 16, so a frame of
// another size should pass its own.
std::string frame(const std::string& name, const std::string& rect, bool rotated = false,
                  const std::string& offset = "{0,0}", const std::string& sourceSize = "") {
  return "    <key>" + name + "</key>\n    <dict>\n      <key>frame</key>\n      <string>" + rect +
         "</string>\n      <key>offset</key>\n      <string>" + offset + "</string>\n      <key>rotated</key>\n      " +
         (rotated ? "<true/>" : "<false/>") + "\n      <key>sourceColorRect</key>\n      <string>" + rect +
         "</string>\n      <key>sourceSize</key>\n      <string>" + (sourceSize.empty() ? "{16,16}" : sourceSize) +
         "</string>\n    </dict>\n";
}

class SpriteSheetTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Four bytes per pixel, 64 * 32 * 4 = 8192 in all. The picture must exist before a sheet is
    // loaded, because the loader needs it and checks the frames against its size.
    ASSERT_TRUE(ImageFile::writePng(m_folder.file("units.png"), 64, 32, std::vector<std::uint8_t>(64 * 32 * 4, 200)));
  }
  SpriteFrameCache& cache() { return *SpriteFrameCache::sharedSpriteFrameCache(); }

  TempFolder m_folder;
};

TEST_F(SpriteSheetTest, FramesOfAGeneratedSheetKeepTheirRegionsRotationAndTrim) {
  m_folder.write("units.plist", sheet(frame("unit1_01.png", "{{0,0},{16,16}}") +
                                      frame("turned.png", "{{16,0},{20,10}}", true, "{0,0}", "{20,10}") +
                                      frame("trimmed.png", "{{40,0},{10,10}}", false, "{2,-3}", "{20,20}")));
  ASSERT_TRUE(cache().addSpriteFramesWithFile(m_folder.file("units.plist")));
  SpriteFrame* plain = cache().spriteFrameByName("unit1_01.png");
  ASSERT_NE(plain, nullptr);
  // Textures are keyed by the full path, not by the bare name written in the sheet.
  EXPECT_EQ(plain->getTexture(), TextureCache::sharedTextureCache()->textureForKey(m_folder.file("units.png")));

  // A rotated region is stored turned clockwise: 10 wide and 20 high in the picture.
  Sprite* turned = Sprite::createWithSpriteFrameName("turned.png");
  ASSERT_NE(turned, nullptr);
  EXPECT_EQ(turned->getContentSize(), Size(20, 10));
  Point corners[4], uv[4];
  turned->quad(corners, uv);
  // The stored region spans x 16 to 26 and y 0 to 20. Turning clockwise takes the sprite's bottom
  // edge to the region's left edge, so corners 0 and 1 share u = 16 / 64 while v runs along the 20
  // units of width.
  const Point expectedUv[4] = {{16.f / 64, 0}, {16.f / 64, 20.f / 32}, {26.f / 64, 0}, {26.f / 64, 20.f / 32}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(uv[i].x, expectedUv[i].x) << "corner " << i;
    EXPECT_FLOAT_EQ(uv[i].y, expectedUv[i].y) << "corner " << i;
  }

  // A trimmed frame keeps its untrimmed size and draws its region moved by the offset.
  Sprite* trimmed = Sprite::createWithSpriteFrameName("trimmed.png");
  ASSERT_NE(trimmed, nullptr);
  EXPECT_EQ(trimmed->getContentSize(), Size(20, 20));
  trimmed->setPosition(Point(100, 100));
  m_scene->addChild(trimmed);
  m_runner.frame();
  ASSERT_EQ(m_runner.backend().lastFrame().size(), 1u);
  // The 20 x 20 sprite is centred on (100, 100), so its corner is at (90, 90). The region's centre
  // is the middle (10, 10) moved by (2, -3) to (12, 7), which puts its corner at (7, 2) and in the
  // world at (97, 92).
  EXPECT_EQ(m_runner.backend().lastFrame()[0].bounds, Rect(97, 92, 10, 10));
}

// In the first case a.png is valid but b.png ends at 60 + 16 = 76, past the width of 64, and
// neither may be added. In the second, 60 x 20 fits the 64 x 32 picture upright, but turned it
// needs a height of 60.
TEST_F(SpriteSheetTest, DamagedOrIncompleteSheetsAddNoFrames) {
  struct Case {
    const char* what;
    std::string text;
  } cases[] = {
      {"a frame outside the picture", sheet(frame("a.png", "{{0,0},{16,16}}") + frame("b.png", "{{60,0},{16,16}}"))},
      {"a rotated frame that only fits unrotated", sheet(frame("a.png", "{{0,0},{60,20}}", true))},
      {"unterminated XML", sheet(frame("a.png", "{{0,0},{16,16}}")).substr(0, 300)},
      {"no frames", "<plist><dict><key>metadata</key><dict/></dict></plist>"},
      {"a frame with no rectangle", sheet("    <key>a.png</key>\n    <dict><key>frame</key><string>{1,2}</string></dict>\n")},
      {"a picture that does not exist", sheet(frame("a.png", "{{0,0},{16,16}}"), "missing.png")},
      {"deep nesting", [] {
         // Opens thousands of dictionaries and closes none; the parser has to return a failure
         // however deep the input goes.
         std::string deep = "<plist>";
         for (int i = 0; i < 5000; ++i) deep += "<dict><key>frames</key>";
         return deep;
       }()},
      {"not XML at all", std::string("\x89PNG\r\n\x1a\n", 8)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    m_folder.write("bad.plist", c.text);
    EXPECT_FALSE(cache().addSpriteFramesWithFile(m_folder.file("bad.plist")));
    EXPECT_FALSE(cache().hasSpriteFrame("a.png"));
    // The cases share one cache, so a count of zero also shows that no earlier case left anything
    // behind.
    EXPECT_EQ(cache().count(), 0u);
  }
  EXPECT_FALSE(cache().addSpriteFramesWithFile(m_folder.file("absent.plist")));
  EXPECT_EQ(Sprite::createWithSpriteFrameName("a.png"), nullptr);
}

TEST_F(SpriteSheetTest, OlderFormatsAreReadToo) {
  // Format 0 spells the rectangle, the offset and the original size as separate numbers instead of
  // strings in braces.
  const std::string format0 =
      "<plist><dict><key>frames</key><dict><key>old.png</key><dict>"
      "<key>x</key><real>4</real><key>y</key><real>8</real><key>width</key><real>12</real><key>height</key><real>6</real>"
      "<key>offsetX</key><real>1</real><key>offsetY</key><real>0</real>"
      "<key>originalWidth</key><real>14</real><key>originalHeight</key><real>-6</real></dict></dict>"
      "<key>metadata</key><dict><key>format</key><integer>0</integer><key>textureFileName</key><string>units.png</string>"
      "</dict></dict></plist>";
  m_folder.write("old.plist", format0);
  ASSERT_TRUE(cache().addSpriteFramesWithFile(m_folder.file("old.plist")));
  SpriteFrame* old = cache().spriteFrameByName("old.png");
  ASSERT_NE(old, nullptr);
  EXPECT_EQ(old->getRect(), Rect(4, 8, 12, 6));
  // The sheet says -6 for the original height; the sign is dropped on reading.
  EXPECT_EQ(old->getOriginalSize(), Size(14, 6));
}

// Loading a sheet again must bring back frames that were removed, whether the whole file or a
// single name went. A cache that skipped a file merely because it had been read before would fail
// here.
TEST_F(SpriteSheetTest, ASheetReadOnceIsReadAgainAfterItsFramesAreRemoved) {
  m_folder.write("units.plist", sheet(frame("unit1_01.png", "{{0,0},{16,16}}") + frame("unit1_02.png", "{{16,0},{16,16}}")));
  ASSERT_TRUE(cache().addSpriteFramesWithFile(m_folder.file("units.plist")));
  EXPECT_EQ(cache().count(), 2u);
  cache().removeSpriteFramesFromFile(m_folder.file("units.plist"));
  EXPECT_EQ(cache().count(), 0u);
  ASSERT_TRUE(cache().addSpriteFramesWithFile(m_folder.file("units.plist")));
  // Leaves the sheet half present: unit1_01.png stays and unit1_02.png goes, and the load below
  // has to fill the gap.
  cache().removeSpriteFrameByName("unit1_02.png");
  ASSERT_TRUE(cache().addSpriteFramesWithFile(m_folder.file("units.plist")));
  EXPECT_TRUE(cache().hasSpriteFrame("unit1_02.png"));
}

TEST_F(SpriteSheetTest, ABatchTakesOnlySpritesOfItsPictureAndDrawsThemInOrder) {
  m_folder.write("units.plist", sheet(frame("unit1_01.png", "{{0,0},{16,16}}") + frame("unit1_02.png", "{{16,0},{16,16}}")));
  ASSERT_TRUE(cache().addSpriteFramesWithFile(m_folder.file("units.plist")));
  SpriteBatchNode* batch = SpriteBatchNode::create(m_folder.file("units.png"), 29);
  ASSERT_NE(batch, nullptr);
  Sprite* a = Sprite::createWithSpriteFrameName("unit1_01.png");
  Sprite* b = Sprite::createWithSpriteFrameName("unit1_02.png");
  // Added in reverse, so the draw order checked below can come only from the z values.
  batch->addChild(b, 2);
  batch->addChild(a, 1);
  const std::vector<std::uint8_t> pixels(4 * 4 * 4, 0);
  // This sprite has a texture of its own, and the batch leaves it out: the count below stays at
  // two.
  batch->addChild(Sprite::createWithTexture(Texture2D::createWithPixels("other", 4, 4, pixels.data())));
  EXPECT_EQ(batch->getChildrenCount(), 2u);
  m_scene->addChild(batch);
  m_runner.frame();
  const auto& draws = m_runner.backend().lastFrame();
  ASSERT_EQ(draws.size(), 2u);
  // The backend records one draw per sprite even inside a batch, which lets the order be read from
  // the nodes.
  EXPECT_EQ(draws[0].node, a);
  EXPECT_EQ(draws[1].node, b);
  EXPECT_EQ(draws[0].texture, draws[1].texture);
}

TEST(PropertyList, ReadsEntitiesNumbersAndBooleans) {
  PlistValue root;
  std::string error;
  ASSERT_TRUE(PropertyList::parse("<plist><dict><key>a&amp;b</key><string>&#x4E2D;&lt;</string>"
                                  "<key>n</key><integer>-42</integer><key>on</key><true/>"
                                  "<key>list</key><array><real>1.5</real><false/></array></dict></plist>",
                                  root, error))
      << error;
  // The character reference U+4E2D becomes the three UTF-8 bytes E4 B8 AD, and the entity in the
  // key is decoded as well, so the lookup uses "a&b".
  EXPECT_EQ(root.stringFor("a&b"), "\xE4\xB8\xAD<");
  EXPECT_EQ(root.intFor("n"), -42);
  EXPECT_TRUE(root.boolFor("on"));
  ASSERT_EQ(root.find("list")->array.size(), 2u);
  float x = 0, y = 0, w = 0, h = 0;
  // Blanks inside the braces and negative numbers are accepted.
  EXPECT_TRUE(PropertyList::parseRect("{{ 1, -2 },{3.5,4}}", x, y, w, h));
  EXPECT_EQ(Rect(x, y, w, h), Rect(1, -2, 3.5f, 4));
  // A point needs two numbers, so a single one is refused.
  EXPECT_FALSE(PropertyList::parsePoint("{7}", x, y));
}

}  // namespace
