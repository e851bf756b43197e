/*
 * Builds a text input from two children laid over each other: a field that holds the string and
 * takes the keyboard, and a label that draws it. Text goes from the field through the masking step
 * into the label, on each blink, when the keyboard closes and when the text is set from code. The
 * children are looked up by tag at each use, so a method called without them skips that part.
 * Opening the keyboard starts the blink timer and closing it stops the timer.
 */
#include "widgets/TextFieldTTFWithCursor.h"

#include "engine/base/Create.h"
#include "widgets/TextFieldTTFWithCursorDelegate.h"
#include "widgets/Utf8Text.h"

using engine::memberCallback;

namespace {

/// The blink phase. One for all fields, so that two fields on a screen
/// never blink out of step.
bool s_cursorShown = false;

constexpr const char* kCursor = "|";

}  // namespace

// Defined here because the `unique_ptr` member needs the delegate's full type, which the header
// only forward-declares.
TextFieldTTFWithCursor::TextFieldTTFWithCursor() = default;

TextFieldTTFWithCursor::~TextFieldTTFWithCursor() {
  // The inner field may outlive this one if someone holds it.
  if (engine::TextFieldTTF* field = getField()) field->setDelegate(nullptr);
}

TextFieldTTFWithCursor* TextFieldTTFWithCursor::textFieldWithWidthHeight(float width, float height,
                                                                         const char* fontName, float fontSize,
                                                                         engine::TextHAlignment alignment) {
  return engine::createWith<TextFieldTTFWithCursor>(&TextFieldTTFWithCursor::initWithWidthHeight, width, height,
                                                    fontName, fontSize, alignment);
}

bool TextFieldTTFWithCursor::initWithWidthHeight(float width, float height, const char* fontName, float fontSize,
                                                 engine::TextHAlignment alignment) {
  if (!engine::Layer::init()) return false;
  // Building a `std::string` from a null pointer is undefined, so a null font name becomes an
  // empty one.
  const std::string font = fontName ? fontName : "";
  const engine::Size box(width, height);
  m_delegate = std::make_unique<TextFieldTTFWithCursorDelegate>();

  engine::TextFieldTTF* field = engine::TextFieldTTF::textFieldWithPlaceHolder("", box, alignment, font, fontSize);
  if (!field) return false;
  field->setColor(engine::Color3B::white());
  // The child's top left corner goes to the top of the box: with a height of 40 it sits at (0,
  // 40). The label below gets the same numbers, so that the two coincide.
  field->setAnchorPoint(engine::Point(0, 1));
  field->setPosition(engine::Point(0, height));
  // Only its placeholder is ever seen, while the text is empty; the label
  // shows what is typed.
  field->setVisible(false);
  // The field gets a plain pointer; ownership stays with `m_delegate`.
  field->setDelegate(m_delegate.get());
  addChild(field, 0, kFieldTag);

  engine::LabelTTF* label = engine::LabelTTF::create("", font, fontSize, box, alignment);
  if (!label) return false;
  label->setColor(engine::Color3B::white());
  label->setAnchorPoint(engine::Point(0, 1));
  label->setPosition(engine::Point(0, height));
  label->setVisible(false);
  addChild(label, 0, kLabelTag);

  // The base version is enough, since both children were given this anchor above.
  engine::Layer::setAnchorPoint(engine::Point(0, 1));
  setContentSize(box);
  setKeypadEnabled(true);
  return true;
}

engine::TextFieldTTF* TextFieldTTFWithCursor::getField() const {
  return dynamic_cast<engine::TextFieldTTF*>(getChildByTag(kFieldTag));
}

engine::LabelTTF* TextFieldTTFWithCursor::getLabel() const {
  return dynamic_cast<engine::LabelTTF*>(getChildByTag(kLabelTag));
}

// Masking touches only what is drawn; the field keeps the real text.
std::string TextFieldTTFWithCursor::displayedText(const std::string& text) const {
  return m_isCipherEnabled ? utf8text::masked(text) : text;
}

void TextFieldTTFWithCursor::attachWithIME() {
  if (engine::TextFieldTTF* field = getField()) field->attachWithIME();
  // The interval is read here, so a speed set while the cursor blinks is not passed on until the
  // next attach.
  schedule(memberCallback<&TextFieldTTFWithCursor::updateCursor>(), m_cursorSpeed);
  if (engine::LabelTTF* label = getLabel()) label->setVisible(true);
}

void TextFieldTTFWithCursor::detachWithIME() {
  if (engine::TextFieldTTF* field = getField()) field->detachWithIME();
  unschedule(memberCallback<&TextFieldTTFWithCursor::updateCursor>());
  if (engine::LabelTTF* label = getLabel()) {
    // The last blink may have left the "|" in the label, so the text is written again without it
    // once the timer is off.
    label->setString(displayedText(getString()));
    if (m_isNeedToHideTTF) label->setVisible(false);
  }
}

// Reads the field afresh each time, which also brings in characters the field appended after the
// delegate had updated the label. For a secret "ab" the label gets "**|" when the flag turns true
// and "**" when it turns false.
void TextFieldTTFWithCursor::updateCursor(float /*seconds*/) {
  s_cursorShown = !s_cursorShown;
  engine::LabelTTF* label = getLabel();
  if (!label) return;
  label->setString(displayedText(getString()) + (s_cursorShown ? kCursor : ""));
}

// Taken from the field and not the label, so neither asterisks nor the cursor get into the result.
std::string TextFieldTTFWithCursor::getString() const {
  engine::TextFieldTTF* field = getField();
  return field ? field->getString() : std::string();
}

// Applies no digit filter or maximum length itself, and leaves the dirty flag and the count as
// they are.
void TextFieldTTFWithCursor::setString(const std::string& text) {
  if (engine::TextFieldTTF* field = getField()) {
    field->setString(text);
    field->setVisible(text.empty());
    // Keeps the box that `isClickMe` tests in step with the field.
    setContentSize(field->getContentSize());
  }
  if (engine::LabelTTF* label = getLabel()) label->setString(displayedText(text));
}

std::string TextFieldTTFWithCursor::getPlaceHolder() const {
  engine::TextFieldTTF* field = getField();
  return field ? field->getPlaceHolder() : std::string();
}

void TextFieldTTFWithCursor::setPlaceHolder(const char* placeholder) {
  if (!placeholder) return;
  if (engine::TextFieldTTF* field = getField()) field->setPlaceHolder(placeholder);
}

void TextFieldTTFWithCursor::setAnchorPoint(const engine::Point& anchor) {
  engine::Layer::setAnchorPoint(anchor);
  if (engine::TextFieldTTF* field = getField()) field->setAnchorPoint(anchor);
  if (engine::LabelTTF* label = getLabel()) label->setAnchorPoint(anchor);
}

void TextFieldTTFWithCursor::setFontColor(const engine::Color3B& color) {
  if (engine::TextFieldTTF* field = getField()) field->setColor(color);
  if (engine::LabelTTF* label = getLabel()) label->setColor(color);
}

// True only stores the wish, which takes effect at the next detach; false shows the label at once.
void TextFieldTTFWithCursor::setIsIsNeedToHideTTF(bool hide) {
  m_isNeedToHideTTF = hide;
  if (hide) return;
  if (engine::LabelTTF* label = getLabel()) label->setVisible(true);
}

// The field is switched over before `reset` deletes the old delegate, so it is not left pointing
// at a deleted one. `delegate` must come from `new` and must not be the one already held.
void TextFieldTTFWithCursor::setDelegate(TextFieldTTFWithCursorDelegate* delegate) {
  if (engine::TextFieldTTF* field = getField()) field->setDelegate(delegate);
  m_delegate.reset(delegate);
}

// At position (100, 50) with size 200 x 40, (101, 51) is inside and (100, 60) is not; an empty box
// takes no point.
bool TextFieldTTFWithCursor::isClickMe(const engine::Point& point) const {
  const engine::Point& origin = getPosition();
  const engine::Size& size = getContentSize();
  return point.x > origin.x && point.x < origin.x + size.width && point.y > origin.y &&
         point.y < origin.y + size.height;
}
