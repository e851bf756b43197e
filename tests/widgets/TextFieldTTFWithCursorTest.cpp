/*
 * Drives a text field with a blinking cursor through a headless runner, with no window or real
 * keyboard. Tests set options on the field, attach it to the keyboard, send text or deletions
 * through the runner, and run frames so that the blink timer advances. They then compare two views
 * of the same input: the string the field stores, and the label on screen, which may hold stars or
 * a trailing cursor bar. Input reaches the field only between attaching and detaching, so most
 * tests are built around that pair.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/backend/headless/HeadlessRunner.h"
#include "widgets/TextFieldTTFWithCursor.h"
#include "widgets/TextFieldTTFWithCursorDelegate.h"

namespace {

using engine::Point;

// Two- and three-byte characters.
const std::string kE = "\xc3\xa9";          // é
const std::string kZhong = "\xe4\xb8\xad";  // 中
const std::string kWen = "\xe6\x96\x87";    // 文
const std::string kZi = "\xe5\xad\x97";     // 字
const std::string kDian = "\xe5\x85\xb8";   // 典

// Puts a fresh 200 by 40 field into a running scene for each test, and offers helpers that read
// the label and step time to the next blink.
class TextFieldTTFWithCursorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Scene* scene = engine::Scene::create();
    m_field = TextFieldTTFWithCursor::textFieldWithWidthHeight(200, 40, "", 20, engine::TextHAlignment::Left);
    // A fatal check, so a failed creation ends the setup before the null pointer is added to the
    // scene.
    ASSERT_NE(m_field, nullptr);
    scene->addChild(m_field);
    engine::Director::sharedDirector()->runWithScene(scene);
    m_runner.frame(0.0f);
  }
  void TearDown() override {
    // The field is null when its creation failed, and TearDown still runs then.
    if (m_field) m_field->detachWithIME();
  }

  /// Each text typed separately, as the keyboard sends characters.
  void typeEach(const std::vector<std::string>& keys) {
    // One call per entry, so a longer entry arrives as a single insertion, which is how the tests
    // stand for a paste.
    for (const std::string& key : keys) m_runner.typeText(key);
  }
  const std::string& label() const { return m_field->getLabel()->getString(); }
  /// The label without the cursor, whatever the blink phase.
  std::string labelText() const {
    std::string text = label();
    // Takes off one bar at most, so a typed text that itself ended in a bar would be cut in the
    // hidden phase. The tests type none.
    if (!text.empty() && text.back() == '|') text.pop_back();
    return text;
  }
  /// Runs frames up to the next blink; the seconds it took.
  float blink() {
    // This has to be a copy: label() returns a reference to the label's own string, which would
    // change along with the label and never differ from itself.
    const std::string before = label();
    float waited = 0.0f;
    // The limit ends the loop when the label never changes; the result is then about 2 seconds,
    // which fails any check for a shorter period.
    while (label() == before && waited < 2.0f) {
      m_runner.frame(kFrame);
      waited += kFrame;
    }
    return waited;
  }

  // Half a second is 30 such frames. The tolerance of 0.03 used on blink times therefore forgives
  // one frame too many or too few, but not two.
  static constexpr float kFrame = 1.0f / 60.0f;

  engine::HeadlessRunner m_runner;
  TextFieldTTFWithCursor* m_field = nullptr;
};

// Runs every case on the same field, so each one first clears the text and sets both options
// again.
TEST_F(TextFieldTTFWithCursorTest, TypedTextObeysTheOptions) {
  struct Case {
    const char* what;
    // -1 means no limit; otherwise the limit counts characters, not bytes.
    int maxLength;
    bool digitsOnly;
    std::vector<std::string> keys;  ///< sent one after another
    std::string text;
  };
  // Two rules meet at the maximum. An insertion that would fit alone but not beside the present
  // text is refused whole: with 6 allowed, "abcd" plus "xyz" would make 7, so "abcd" stays. An
  // insertion longer than the maximum itself is cut to it and replaces what was there: with 3
  // allowed, "wxyz" after "ab" gives "wxy". The digit filter runs before the length check, so "a3"
  // after "12" counts as one character and fits.
  const Case cases[] = {
      {"unlimited", -1, false, {"abc", "defgh"}, "abcdefgh"},
      {"typed past the maximum", 6, false, {"a", "b", "c", "d", "e", "f", "g"}, "abcdef"},
      {"pasted past the maximum", 6, false, {"abcdefgh"}, "abcdef"},
      {"a paste that does not fit is refused", 6, false, {"abcd", "xyz"}, "abcd"},
      {"a long paste takes the whole field", 3, false, {"ab", "wxyz"}, "wxy"},
      {"exactly the maximum", 3, false, {"ab", "c"}, "abc"},
      {"digits only", -1, true, {"a", "1", "b", "2"}, "12"},
      {"digits only, pasted", -1, true, {"a1b2"}, "12"},
      {"digits only up to the maximum", 3, true, {"12", "a3", "45"}, "123"},
      {"two-byte characters count once", 3, false, {kE, kE, kE, "x"}, kE + kE + kE},
      {"three-byte characters count once", 3, false, {kZhong, kWen, "x"}, kZhong + kWen + "x"},
      {"a paste cut between characters", 3, false, {kZhong + kWen + kZi + kDian}, kZhong + kWen + kZi},
      {"no digits in other scripts", -1, true, {kZhong + "7"}, "7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    m_field->setString("");
    m_field->setMaxLength(c.maxLength);
    m_field->setIsOnlyInputNumbers(c.digitsOnly);
    m_field->attachWithIME();
    typeEach(c.keys);
    EXPECT_EQ(m_field->getString(), c.text);
    // Lets the label change once before it is read; labelText() then makes the check independent
    // of the cursor's phase.
    blink();
    EXPECT_EQ(labelText(), c.text);
    m_field->detachWithIME();
  }
}

TEST_F(TextFieldTTFWithCursorTest, TheCursorBlinksWhileTheKeyboardIsAttached) {
  m_field->attachWithIME();
  EXPECT_TRUE(m_runner.backend().isTextInputActive());
  EXPECT_TRUE(m_field->getLabel()->isVisible());
  m_runner.typeText("ab");
  // The wait for this change is ignored, because it began partway through a period. The
  // measurements that follow start right at a change.
  blink();
  // Shown and hidden in turn, every half second.
  std::vector<std::string> shown;
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(blink(), 0.5f, 0.03f) << i;
    shown.push_back(label());
  }
  // Which phase comes first is left open. If the first label is "ab", the comparison below expects
  // "ab|" at index 1, "ab" at 2 and "ab|" at 3.
  const bool firstWithCursor = shown[0] == "ab|";
  for (int i = 0; i < 4; ++i) EXPECT_EQ(shown[i], (i % 2 == 0) == firstWithCursor ? "ab|" : "ab") << i;

  m_field->setCursorSpeed(0.2f);
  // The new speed is measured after a fresh attach, and again the first, partial period is thrown
  // away.
  m_field->detachWithIME();
  m_field->attachWithIME();
  blink();
  EXPECT_NEAR(blink(), 0.2f, 0.03f);

  m_field->detachWithIME();
  EXPECT_FALSE(m_runner.backend().isTextInputActive());
  EXPECT_EQ(label(), "ab");
  // Two seconds would hold ten periods of 0.2 seconds, so a timer still running would have had
  // many chances to bring the bar back.
  m_runner.advance(2.0f);
  EXPECT_EQ(label(), "ab") << "no blinking once detached";
}

TEST_F(TextFieldTTFWithCursorTest, ASecretShowsOneStarPerCharacter) {
  m_field->setIsCipherEnabled(true);
  m_field->attachWithIME();
  typeEach({"a", "b", "c", "d"});
  blink();
  EXPECT_EQ(labelText(), "****");
  EXPECT_EQ(m_field->getString(), "abcd");
  // Three characters in seven bytes: three stars show that the label counts characters.
  m_field->setString(kZhong + kWen + "x");
  // Read with label() rather than labelText(), so this also demands that no cursor bar follows the
  // stars right after setString.
  EXPECT_EQ(label(), "***");
  // Keeps the label shown after detaching, the case in which plain text could otherwise appear.
  m_field->setIsIsNeedToHideTTF(false);
  m_field->detachWithIME();
  EXPECT_EQ(label(), "***");
  EXPECT_EQ(m_field->getString(), kZhong + kWen + "x");
}

TEST_F(TextFieldTTFWithCursorTest, TheLabelHidesOnDetachUnlessAskedToStay) {
  m_field->attachWithIME();
  m_runner.typeText("hello");
  m_field->detachWithIME();
  EXPECT_FALSE(m_field->getLabel()->isVisible());
  EXPECT_EQ(label(), "hello");

  m_field->attachWithIME();
  // Set while the field is attached, so the choice has to be honoured at the moment of detaching,
  // not when the input began.
  m_field->setIsIsNeedToHideTTF(false);
  m_field->detachWithIME();
  EXPECT_TRUE(m_field->getLabel()->isVisible());
  EXPECT_EQ(label(), "hello");
}

TEST_F(TextFieldTTFWithCursorTest, TheReturnKeyEndsTheInputLikeDetaching) {
  // Run with and without the digit filter, since a line break is not a digit and must still end
  // the input.
  for (bool digitsOnly : {false, true}) {
    SCOPED_TRACE(digitsOnly);
    m_field->setString("");
    m_field->setIsOnlyInputNumbers(digitsOnly);
    m_field->attachWithIME();
    // Checked as a difference, so the result doesn't depend on the count the previous round left
    // behind.
    const int count = m_field->getCount();
    m_runner.typeText("12\n");
    EXPECT_EQ(m_field->getString(), "12");
    EXPECT_EQ(m_field->getCount(), count + 1) << "the return key is no change";
    EXPECT_FALSE(m_runner.backend().isTextInputActive());
    EXPECT_FALSE(m_field->getLabel()->isVisible());
    EXPECT_EQ(label(), "12");
    m_runner.advance(1.5f);
    EXPECT_EQ(label(), "12") << "the cursor stopped";
  }
}

TEST_F(TextFieldTTFWithCursorTest, DeletingTakesOneCharacterAndCountsIt) {
  m_field->attachWithIME();
  typeEach({"a", kZhong, kWen});
  EXPECT_EQ(m_field->getCount(), 3);
  // Cleared so that only the deletion below can set it again.
  m_field->setIsDirty(false);
  m_runner.deleteBackward();
  EXPECT_EQ(m_field->getString(), "a" + kZhong);
  EXPECT_EQ(m_field->getCount(), 2);
  EXPECT_TRUE(m_field->getIsDirty());
  m_runner.deleteBackward();
  // Together with the deletion above, the count goes from 3 to 0; the further one below must not
  // take it to -1.
  m_runner.deleteBackward();
  EXPECT_EQ(m_field->getString(), "");
  // An empty field has nothing to delete and nothing to count.
  m_runner.deleteBackward();
  EXPECT_EQ(m_field->getCount(), 0);
  blink();
  EXPECT_EQ(labelText(), "");
}

// The count follows insertions, not the length of the text: the refused "c" still raises it to 3
// while two characters are stored.
TEST_F(TextFieldTTFWithCursorTest, EveryReportedInsertionCountsAndMakesTheTextDirty) {
  m_field->setMaxLength(2);
  m_field->setIsDirty(false);
  m_field->attachWithIME();
  typeEach({"a", "b", "c"});  // the last one refused
  EXPECT_EQ(m_field->getString(), "ab");
  EXPECT_EQ(m_field->getCount(), 3);
  EXPECT_TRUE(m_field->getIsDirty());
}

TEST_F(TextFieldTTFWithCursorTest, ThePlaceholderShowsOnlyWhileTheFieldIsEmpty) {
  engine::TextFieldTTF* inner = m_field->getField();
  m_field->setPlaceHolder("account");
  // A null placeholder is ignored and the earlier one stays.
  m_field->setPlaceHolder(nullptr);
  EXPECT_EQ(m_field->getPlaceHolder(), "account");
  m_field->setString("");
  EXPECT_TRUE(inner->isVisible());
  m_field->setString("me");
  EXPECT_FALSE(inner->isVisible());
  m_field->setString("");
  m_field->attachWithIME();
  m_runner.typeText("x");
  EXPECT_FALSE(inner->isVisible());
  // Digits only: a letter leaves the field empty, and the placeholder stays.
  m_field->setString("");
  m_field->setIsOnlyInputNumbers(true);
  m_runner.typeText("x");
  EXPECT_TRUE(inner->isVisible());
}

TEST_F(TextFieldTTFWithCursorTest, ItIsBuiltAsTheAccountScreensExpect) {
  engine::TextFieldTTF* inner = m_field->getField();
  engine::LabelTTF* shown = m_field->getLabel();
  ASSERT_NE(inner, nullptr);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(m_field->getContentSize(), engine::Size(200, 40));
  EXPECT_EQ(m_field->getAnchorPoint(), Point(0, 1));
  // The casts give both pointers one type, which a braced list in a range-based for needs.
  for (const engine::Node* child : {static_cast<const engine::Node*>(inner), static_cast<const engine::Node*>(shown)}) {
    EXPECT_EQ(child->getAnchorPoint(), Point(0, 1));
    // The children hang from the top left corner, so their y is the height of the box, 40.
    EXPECT_EQ(child->getPosition(), Point(0, 40));
    EXPECT_FALSE(child->isVisible());
  }
  EXPECT_EQ(m_field->getMaxLength(), -1);
  EXPECT_TRUE(m_field->getIsDirty());
  EXPECT_EQ(m_field->getCursorSpeed(), 0.5f);

  // A later change of the anchor has to reach both children, not just the field itself.
  m_field->setAnchorPoint(Point(0.5f, 0.5f));
  EXPECT_EQ(inner->getAnchorPoint(), Point(0.5f, 0.5f));
  EXPECT_EQ(shown->getAnchorPoint(), Point(0.5f, 0.5f));
  m_field->setFontColor(engine::Color3B(10, 20, 30));
  EXPECT_EQ(shown->getColor(), engine::Color3B(10, 20, 30));
}

TEST_F(TextFieldTTFWithCursorTest, AClickCountsStrictlyInsideTheBox) {
  m_field->setPosition(Point(100, 100));
  // The box tested runs from (100, 100) to (300, 140), edges excluded. Were the anchor applied, it
  // would run from (0, 80) to (200, 120), and (50, 90) would count as inside.
  m_field->setAnchorPoint(Point(0.5f, 0.5f));  // not applied
  struct Case {
    Point point;
    bool inside;
  };
  const Case cases[] = {
      {Point(150, 120), true},  {Point(101, 101), true},  {Point(299, 139), true},  {Point(100, 120), false},
      {Point(300, 120), false}, {Point(150, 100), false}, {Point(150, 140), false}, {Point(50, 90), false},
  };
  for (const Case& c : cases) EXPECT_EQ(m_field->isClickMe(c.point), c.inside) << c.point.x << ", " << c.point.y;
}

TEST_F(TextFieldTTFWithCursorTest, AReplacedDelegateHearsTheField) {
  struct Counting : TextFieldTTFWithCursorDelegate {
    // Points to a counter in the test, so the test needs no pointer to the delegate after handing
    // it over.
    int* inserted;
    explicit Counting(int* counter) : inserted(counter) {}
    bool onTextFieldInsertText(engine::TextFieldTTF* sender, const char* text, int length) override {
      ++*inserted;
      // Passing the call on keeps the usual handling, which is why the maximum of 2 still holds
      // below.
      return TextFieldTTFWithCursorDelegate::onTextFieldInsertText(sender, text, length);
    }
  };
  int inserted = 0;
  m_field->setDelegate(new Counting(&inserted));
  m_field->setMaxLength(2);
  m_field->attachWithIME();
  typeEach({"a", "b", "c"});
  EXPECT_EQ(inserted, 3);
  EXPECT_EQ(m_field->getString(), "ab");
}

TEST_F(TextFieldTTFWithCursorTest, AFieldOutsideAnOwnerRefusesText) {
  // The inner field taken out of its owner: nothing to keep in step.
  engine::TextFieldTTF* inner = m_field->getField();
  // Removing the child gives up its parent's reference; this one keeps the node alive for the two
  // calls and is given back at the end.
  inner->retain();
  TextFieldTTFWithCursorDelegate delegate;
  m_field->removeChild(inner);
  EXPECT_TRUE(delegate.onTextFieldInsertText(inner, "a", 1));
  EXPECT_FALSE(delegate.onTextFieldDeleteBackward(inner, "a", 1));
  inner->release();
}

}  // namespace
