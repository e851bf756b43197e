// The checker finds each kind of misfit: a text too big for its box, a text
// off the screen, a text over another, a caption beyond its button, a
// Chinese line that starts with the mark closing the line above.
#include <gtest/gtest.h>

#include "TextCheck.h"
#include "TtfMeasure.h"
#include "data/GameInfo.h"
#include "engine/Director.h"
#include "engine/LabelTTF.h"
#include "engine/Layer.h"
#include "engine/backend/headless/HeadlessRunner.h"

namespace {

class TextCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_measure.ready()) << m_measure.error();
    engine::Director::sharedDirector()->setBackend(&m_measure);
    GameInfo::shareGameInfo()->setLanguage(0);
    m_screen = engine::Layer::create();
    m_screen->retain();
  }
  void TearDown() override { m_screen->release(); }

  engine::LabelTTF* add(int text, float size, const engine::Point& at, const engine::Size& box = engine::Size()) {
    engine::LabelTTF* label = engine::LabelTTF::create(GameInfo::shareGameInfo()->getText(text), "", size, box,
                                                       engine::TextHAlignment::Center);
    label->setPosition(at);
    m_screen->addChild(label);
    return label;
  }
  std::vector<textfit::Finding> check() { return textfit::checkScreen(m_measure, m_screen, "TestScreen", "English"); }

  textfit::TtfMeasure m_measure;
  engine::HeadlessRunner m_runner;
  engine::Layer* m_screen = nullptr;
};

TEST_F(TextCheckTest, ATextFittingEverywhereGivesNothing) {
  add(9, 30.0f, engine::Point(400, 240), engine::Size(300, 150));
  add(31, 24.0f, engine::Point(400, 400));
  EXPECT_TRUE(check().empty());
}

TEST_F(TextCheckTest, ATextTooBigForItsBoxIsNamedWithItsOverflow) {
  add(9, 30.0f, engine::Point(400, 240), engine::Size(120, 40));
  const auto findings = check();
  ASSERT_EQ(findings.size(), 1u);
  EXPECT_EQ(findings[0].key, "l_9");
  EXPECT_EQ(findings[0].language, "English");
  EXPECT_EQ(findings[0].screen, "TestScreen");
  EXPECT_EQ(findings[0].where, "its 120 x 40 box");
  EXPECT_GT(findings[0].overflow, 10.0f);
}

TEST_F(TextCheckTest, TextsOffTheScreenOrOverEachOtherAreFound) {
  add(31, 24.0f, engine::Point(795, 240));
  add(98, 24.0f, engine::Point(400, 100));
  add(31, 24.0f, engine::Point(410, 104));
  const auto findings = check();
  bool offScreen = false;
  bool overlapping = false;
  for (const auto& finding : findings) {
    offScreen |= finding.key == "l_31" && finding.where == "the screen";
    overlapping |= finding.key == "l_98" && finding.where == "the text l_31";
  }
  EXPECT_TRUE(offScreen);
  EXPECT_TRUE(overlapping);
}

// The quit question at its font size: in a box one character too narrow its
// question mark wraps onto a line of its own; a box that takes it is clean.
TEST_F(TextCheckTest, AChineseLineStartingWithAClosingMarkIsFound) {
  GameInfo::shareGameInfo()->setLanguage(1);
  add(32, 35.0f, engine::Point(400, 240), engine::Size(300, 160));
  const auto narrow = check();
  ASSERT_EQ(narrow.size(), 1u);
  EXPECT_EQ(narrow[0].key, "l_32");
  EXPECT_EQ(narrow[0].where, "its line break between \"" + GameInfo::shareGameInfo()->getText(32).substr(0, 24) +
                                 "\" and \"\xEF\xBC\x9F\"");
  m_screen->removeAllChildren();
  add(32, 35.0f, engine::Point(400, 240), engine::Size(460, 160));
  EXPECT_TRUE(check().empty());
  GameInfo::shareGameInfo()->setLanguage(0);
}

}  // namespace
