// What the toolkit builds and where: buttons and sprites from layout entries,
// the input-box frame, the tiled frame, the message box, the toast's two text
// sizes and the spinner.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MessageBoxCapture.h"
#include "ShellFixture.h"
#include "engine/ActionRotate.h"
#include "engine/LabelTTF.h"
#include "engine/LayerColor.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/base/Create.h"
#include "toolkit/BasicLayer.h"
#include "toolkit/NodeTags.h"
#include "toolkit/SquareLayer.h"
#include "toolkit/TipsDialogLayer.h"
#include "toolkit/TipsLayer.h"
#include "toolkit/WaittingLayer.h"

namespace {

using engine::Point;
using engine::Size;
using shelltest::ShellTest;

/// A screen that builds nothing itself; tests call its builders.
class EmptyScreen : public BasicLayer {
 public:
  static EmptyScreen* create() { return engine::create<EmptyScreen>(); }
  void initSprites() override {}
  void initMenu() override {}
  // Gives the buttons a valid member to call; the tests look at how the buttons are built and do
  // not press them.
  void onAnyClick(engine::Ref* /*sender*/) {}
};

// True when the node is a sprite now displaying the named frame. A null node, a node of another
// type and an unknown frame name all give false, so callers can pass the result of a failed
// search, but a misspelt name looks the same as a missing sprite.
bool shows(const engine::Node* node, const char* frameName) {
  const auto* sprite = dynamic_cast<const engine::Sprite*>(node);
  engine::SpriteFrame* frame = engine::SpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frameName);
  return sprite != nullptr && frame != nullptr && sprite->isFrameDisplayed(frame);
}

class ToolkitLayoutTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    // The sheets supply the frames that both the builders and shows() look up by name, so they are
    // loaded before a test builds anything.
    loadSheets();
    m_scene = runDesignScene();
  }
  engine::Scene* m_scene = nullptr;
};

TEST_F(ToolkitLayoutTest, ButtonsAndSpritesComeFromLayoutEntries) {
  EmptyScreen* screen = EmptyScreen::create();
  IniConf entries[3];
  entries[0].set("a01.png", Point(120, 80), 0.6f, 0.5f);
  entries[1].set("a02.png", Point(700, 420), 1.0f, 1.0f);
  entries[2].set("q05.png", Point(33.5f, 44.5f), 2.0f, 1.5f);
  // These are indexes into `entries`, and their order becomes the order in the menu: child 0 is
  // built from entries[1] at (700, 420), child 1 from entries[0] at (120, 80).
  const int buttons[] = {1, 0};
  const engine::MenuCallback handlers[] = {engine::memberCallback<&EmptyScreen::onAnyClick>(),
                                           engine::memberCallback<&EmptyScreen::onAnyClick>()};
  screen->addMenuItem(entries, buttons, handlers, 2);
  const int sprites[] = {2};
  screen->addSprites(entries, sprites, 1);

  auto* menu = dynamic_cast<engine::Menu*>(shelltest::childWith(screen, tags::kScreenMenu, zorders::kScreenMenu));
  ASSERT_NE(menu, nullptr) << "one menu, z 2, tag 1";
  EXPECT_EQ(menu->getPosition(), Point(0, 0)) << "so each button keeps its own design position";
  // Must hold before the two children are taken by index below.
  ASSERT_EQ(menu->getChildrenCount(), 2u);
  auto* first = static_cast<engine::MenuItemSprite*>(menu->getChildren()[0]);
  auto* second = static_cast<engine::MenuItemSprite*>(menu->getChildren()[1]);
  EXPECT_EQ(first->getPosition(), Point(700, 420)) << "buttons in the order of the indexes";
  EXPECT_EQ(second->getPosition(), Point(120, 80));
  EXPECT_FLOAT_EQ(second->getScaleX(), 0.6f);
  EXPECT_FLOAT_EQ(second->getScaleY(), 0.5f);
  // Both states use the same frame, so the tint checked next is what tells a pressed button from a
  // resting one.
  EXPECT_TRUE(shows(second->getNormalImage(), "a01.png"));
  EXPECT_TRUE(shows(second->getSelectedImage(), "a01.png"));
  EXPECT_EQ(second->getSelectedImage()->getColor(), engine::Color3B(150, 110, 30)) << "pressed: tinted";
  EXPECT_EQ(second->getNormalImage()->getColor(), engine::Color3B::white());

  engine::Node* sprite = nullptr;
  // The screen also holds the menu, so the sprite is looked up by its frame and not by its place
  // among the children.
  for (engine::Node* child : screen->getChildren()) {
    if (shows(child, "q05.png")) sprite = child;
  }
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->getZOrder(), zorders::kScreenSprites);
  EXPECT_EQ(sprite->getPosition(), Point(33.5f, 44.5f));
  EXPECT_FLOAT_EQ(sprite->getScaleX(), 2.0f);
  EXPECT_FLOAT_EQ(sprite->getScaleY(), 1.5f);

  engine::MenuItemSprite* flipped =
      screen->createMenuItem("a01.png", Point(5, 6), engine::memberCallback<&EmptyScreen::onAnyClick>(), true, 1, 1);
  ASSERT_NE(flipped, nullptr);
  // Both images have to be flipped, or the button would turn round while it is pressed.
  EXPECT_TRUE(static_cast<engine::Sprite*>(flipped->getNormalImage())->isFlipX());
  EXPECT_TRUE(static_cast<engine::Sprite*>(flipped->getSelectedImage())->isFlipX());
  EXPECT_EQ(flipped->getParent(), nullptr) << "not yet in a menu";
}

TEST_F(ToolkitLayoutTest, InputBoxFrameStepsFromTheWholeUnitPosition) {
  EmptyScreen* screen = EmptyScreen::create();
  IniConf entries[3];
  entries[0].set("ui02_23_10.png", Point(90, 50), 1, 1);
  entries[1].set("ui02_23_11.png", Point(180, 50), 1, 1);
  // The fractions are there on purpose. The start is cut down to whole units, (101, 50) and not
  // (102, 51), and the middle pieces follow 16 apart: 101, 117, 133, 149.
  entries[2].set("ui02_23_12.png", Point(101.7f, 50.9f), 1, 1);
  const int pieces[] = {0, 1, 2};
  // Counted first, so that the check below measures just what the call adds: four middle pieces
  // and two caps.
  const std::size_t before = screen->getChildrenCount();
  screen->addTextFieldBackground(entries, pieces, 4);

  std::vector<Point> middles;
  const engine::Sprite* right = nullptr;
  for (engine::Node* child : screen->getChildren()) {
    if (shows(child, "ui02_23_12.png")) middles.push_back(child->getPosition());
    if (shows(child, "ui02_23_11.png")) right = static_cast<engine::Sprite*>(child);
    if (shows(child, "ui02_23_10.png")) {
      EXPECT_FALSE(static_cast<engine::Sprite*>(child)->isFlipX());
    }
  }
  EXPECT_EQ(screen->getChildrenCount(), before + 6);
  EXPECT_EQ(middles, (std::vector<Point>{{101, 50}, {117, 50}, {133, 50}, {149, 50}}));
  ASSERT_NE(right, nullptr);
  EXPECT_TRUE(right->isFlipX()) << "the right cap is the left one's picture turned round";
}

// Lists each expected tile and then looks for it in the frame. A frame of c columns and r rows has
// four corners, 2c + 2r edge tiles and c * r fill tiles, which makes (c + 2) * (r + 2): 20 tiles
// for 3 x 2. For 0 x 0 just the corners remain, 24 units apart.
TEST_F(ToolkitLayoutTest, TiledFrameSurroundsItsFill) {
  const struct {
    int columns;
    int rows;
  } sizes[] = {{0, 0}, {1, 1}, {3, 2}, {5, 1}};
  for (const auto& size : sizes) {
    SCOPED_TRACE(testing::Message() << size.columns << " x " << size.rows);
    SquareLayer* frame = SquareLayer::createWithSize(size.columns, size.rows);
    ASSERT_NE(frame, nullptr);
    // The far edge lies one tile beyond the last column, since column 0 holds the left edge: three
    // columns put it at 24 * 3 + 24 = 96.
    const float w = 24.0f * size.columns + 24.0f;
    const float h = 24.0f * size.rows + 24.0f;
    std::vector<std::pair<std::string, Point>> expected = {
        {"h09.png", {0, 0}}, {"h11.png", {w, 0}}, {"h03.png", {0, h}}, {"h05.png", {w, h}}};
    for (int i = 1; i <= size.rows; ++i) {
      expected.push_back({"h06.png", {0, 24.0f * i}});
      expected.push_back({"h08.png", {w, 24.0f * i}});
    }
    for (int i = 1; i <= size.columns; ++i) {
      expected.push_back({"h10.png", {24.0f * i, 0}});
      expected.push_back({"h04.png", {24.0f * i, h}});
    }
    for (int m = 1; m <= size.columns; ++m) {
      for (int n = 1; n <= size.rows; ++n) expected.push_back({"h07.png", {24.0f * m, 24.0f * n}});
    }
    ASSERT_EQ(frame->getChildrenCount(), expected.size());
    for (const auto& [name, position] : expected) {
      // Finding each expected tile exactly once, with the totals already equal, leaves no room for
      // a doubled or stray tile. Positions can be compared exactly because multiples of 24 have no
      // rounding as floats.
      int found = 0;
      for (engine::Node* tile : frame->getChildren()) {
        if (!shows(tile, name.c_str()) || tile->getPosition() != position) continue;
        ++found;
        EXPECT_FLOAT_EQ(tile->getScaleX(), 1.05f);
        EXPECT_FLOAT_EQ(tile->getScaleY(), 1.05f);
        EXPECT_EQ(tile->getAnchorPoint(), Point(0, 0));
      }
      EXPECT_EQ(found, 1) << name << " at " << position.x << "," << position.y;
    }
  }
}

TEST_F(ToolkitLayoutTest, MessageBoxShowsItsPanelCaptionTextAndButton) {
  TipsLayer* box = TipsLayer::create("Your level is saved.");
  ASSERT_NE(box, nullptr);
  // The expected places come from the same kind of layout entries the game loads, so a changed
  // layout does not break the test. Entry 0 of the panel section is the background and entry 1 the
  // button.
  const IniConf* panel = GameInfo::shareGameInfo()->getLayout("ui_02.ini", "130");
  const IniConf* caption = GameInfo::shareGameInfo()->getLayout("ui_wz.ini", "130");
  engine::Node* holder = shelltest::childWith(box, tags::kBackgroundHolder, zorders::kBackgroundHolder);
  EXPECT_TRUE(shows(holder, panel[0].image.c_str()));
  EXPECT_EQ(holder->getPosition(), panel[0].pos);

  auto* menu = shelltest::childWith(box, tags::kScreenMenu, zorders::kScreenMenu);
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(menu->getChildrenCount(), 1u);
  EXPECT_EQ(menu->getChildren()[0]->getPosition(), panel[1].pos);

  int captions = 0;
  for (engine::Node* child : box->getChildren()) {
    // The z order is part of the match, so a caption with the right picture in the wrong layer is
    // not counted.
    if (shows(child, caption[0].image.c_str()) && child->getZOrder() == zorders::kScreenSprites) ++captions;
  }
  EXPECT_EQ(captions, 1) << "the confirm caption over the button";

  engine::LabelTTF* text = shelltest::findNode<engine::LabelTTF>(box);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->getString(), "Your level is saved.");
  EXPECT_EQ(text->getFontName(), "");
  EXPECT_FLOAT_EQ(text->getFontSize(), 30.0f);
  EXPECT_EQ(text->getDimensions(), Size(300, 300));
  EXPECT_EQ(text->getHorizontalAlignment(), engine::TextHAlignment::Center);
  EXPECT_EQ(text->getColor(), engine::Color3B::black());
  EXPECT_EQ(text->getPosition(), Point(400, 190));
  EXPECT_EQ(text->getZOrder(), 10);
}

TEST_F(ToolkitLayoutTest, ToastTextWrapsPastItsLanguagesByteLimit) {
  // The limit is measured in bytes: 50 for most languages and 100 for language 1. Thirty-three of
  // these characters make 99 bytes, so one more letter just fits and two letters, 101 bytes, wrap,
  // although that is a mere 35 characters.
  const std::string chinese = "\xe5\xad\x98";  // one character, three bytes
  std::string chinese99;
  for (int i = 0; i < 33; ++i) chinese99 += chinese;
  const struct {
    int language;
    std::string text;
    bool wraps;
  } cases[] = {
      {0, std::string(50, 'a'), false},
      {0, std::string(51, 'a'), true},
      {7, std::string(51, 'a'), true},  // every language but Chinese counts as English
      {1, chinese99 + "a", false},      // 100 bytes, 34 characters
      {1, chinese99 + "ab", true},
      {1, std::string(60, 'a'), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "language " << c.language << ", " << c.text.size() << " bytes");
    GameInfo::shareGameInfo()->setLanguage(c.language);
    TipsDialogLayer* toast =
        TipsDialogLayer::create(c.text, 1.0f, 30.0f, engine::Color3B(255, 0, 0), engine::Color4B(0, 0, 0, 128));
    ASSERT_NE(toast, nullptr);
    auto* box = shelltest::findNode<engine::LayerColor>(toast);
    engine::LabelTTF* label = shelltest::findNode<engine::LabelTTF>(toast);
    ASSERT_NE(box, nullptr);
    ASSERT_NE(label, nullptr);
    // A size of (0, 0) leaves the label on one line at its natural width. Past the limit it gets a
    // fixed area of 750 x 60 and the smaller font.
    EXPECT_EQ(label->getDimensions(), c.wraps ? Size(750, 60) : Size(0, 0));
    EXPECT_FLOAT_EQ(label->getFontSize(), c.wraps ? 25.0f : 30.0f);
    EXPECT_EQ(label->getColor(), engine::Color3B(255, 0, 0));
    EXPECT_EQ(label->getAnchorPoint(), Point(0, 0));
    EXPECT_EQ(label->getPosition(), Point(15, 0));
    // The label starts 15 units in and the box is 30 wider than it, which leaves the same margin
    // on the right.
    EXPECT_EQ(box->getContentSize(),
              Size(label->getContentSize().width + 30.0f, label->getContentSize().height));
    EXPECT_EQ(box->getPosition(), Point(400, 240));
    EXPECT_EQ(box->getColor(), engine::Color3B::black()) << "the box colour argument is not applied";
    // Looked at before the toast joins a scene or any frame runs, so the fade has not begun.
    EXPECT_EQ(box->getOpacity(), 0) << "it fades in from nothing";
    if (!c.wraps) {
      EXPECT_EQ(label->getLineCount(), 1);
    }
  }
  // The language belongs to the shared GameInfo, so it is put back for the tests that follow.
  GameInfo::shareGameInfo()->setLanguage(0);
}

TEST_F(ToolkitLayoutTest, SpinnerTurnsOnceEveryTwoSeconds) {
  WaittingLayer* spinner = WaittingLayer::create();
  ASSERT_NE(spinner, nullptr);
  m_scene->addChild(spinner, 10);
  engine::Node* wheel = nullptr;
  for (engine::Node* child : spinner->getChildren()) {
    if (shows(child, "l01.png")) wheel = child;
  }
  ASSERT_NE(wheel, nullptr);
  EXPECT_EQ(wheel->getPosition(), Point(400, 240));
  EXPECT_FLOAT_EQ(wheel->getScale(), 0.5f);
  // Within one frame's turn: the action starts on the frame after it was run.
  const float oneFrame = 360.0f / 2.0f / 60.0f + 0.1f;
  runner().advance(0.5f);
  // A full turn in two seconds is 180 degrees a second, so half a second gives 90. One frame at 60
  // a second turns it by 3 degrees, which is the slack allowed.
  EXPECT_NEAR(wheel->getRotation(), 90.0f, oneFrame);
  runner().advance(2.0f);
  // After 2.5 seconds in all the angle is 450, not 90: the rotation keeps adding up and does not
  // start again at 360.
  EXPECT_NEAR(wheel->getRotation(), 450.0f, oneFrame);
  runner().advance(120.0f);
  EXPECT_NE(shelltest::findNode<WaittingLayer>(m_scene), nullptr) << "it never closes itself";
}

TEST_F(ToolkitLayoutTest, MissingBackgroundFrameIsAFailedCheck) {
  // In place before the failing call, so that the box raised by the check is recorded here.
  MessageBoxCapture boxes;
  EmptyScreen* screen = EmptyScreen::create();
  screen->setBackground("no_such_frame.png", Point(400, 240));
  const auto shown = boxes.shown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].title, "Assert error");
  // The match stops at "line:", so edits that move the check within its source do not break the
  // test.
  EXPECT_NE(shown[0].text.find("BasicLayer.cpp function:setBackground line:"), std::string::npos) << shown[0].text;
}

TEST_F(ToolkitLayoutTest, ReplacedScreenGivesItsPlaceAndStops) {
  EmptyScreen* screen = EmptyScreen::create();
  m_scene->addChild(screen, 1, 100);
  // Replacing the screen takes it out of the scene, which gives up its reference. This one keeps
  // the object alive for the checks after that, and the release at the end balances it.
  screen->retain();
  screen->scheduleUpdate();
  EmptyScreen* next = EmptyScreen::create();
  screen->replaceLayer(next, 103);
  // The new screen takes over the old one's parent and z order 1, but carries the tag given to
  // replaceLayer, so nothing answers to tag 100 any more.
  EXPECT_EQ(shelltest::childWith(m_scene, 103, 1), next);
  EXPECT_EQ(m_scene->getChildByTag(100), nullptr);
  EXPECT_FALSE(screen->isRunning());
  EXPECT_EQ(screen->getParent(), nullptr);
  screen->release();
}

}  // namespace
