#include "widgets/TextFieldTTFWithCursorDelegate.h"

#include "engine/base/Utf8.h"
#include "widgets/TextFieldTTFWithCursor.h"
#include "widgets/Utf8Text.h"

namespace {

TextFieldTTFWithCursor* ownerOf(engine::TextFieldTTF* field) {
  return field ? dynamic_cast<TextFieldTTFWithCursor*>(field->getParent()) : nullptr;
}

/// The field takes `text`, and the label shows it; the field's placeholder
/// shows only while nothing is left.
void replaceText(TextFieldTTFWithCursor& owner, engine::TextFieldTTF& field, engine::LabelTTF& label,
                 const std::string& text) {
  field.setString(text);
  label.setString(owner.displayedText(text));
  field.setVisible(text.empty());
}

}  // namespace

bool TextFieldTTFWithCursorDelegate::onTextFieldInsertText(engine::TextFieldTTF* sender, const char* text, int length) {
  TextFieldTTFWithCursor* owner = ownerOf(sender);
  engine::LabelTTF* label = owner ? owner->getLabel() : nullptr;
  if (!label || !text || length < 0) return true;
  const std::string typed(text, static_cast<std::size_t>(length));
  // The keyboard's return key ends the input: the owner closes it as it
  // would itself, with the cursor, whatever the filters.
  if (typed == "\n") {
    owner->detachWithIME();
    return true;
  }
  owner->addOneCount();
  owner->setIsDirty(true);
  const int typedCharacters = engine::utf8CharacterCount(typed);
  const int maxLength = owner->getMaxLength();
  const bool limited = maxLength >= 0;

  if (owner->getIsOnlyInputNumbers()) {
    std::string digits = utf8text::digitsOnly(sender->getString() + typed);
    if (limited && static_cast<int>(digits.size()) > maxLength) digits.resize(static_cast<std::size_t>(maxLength));
    replaceText(*owner, *sender, *label, digits);
    return true;
  }
  // A paste longer than the field takes the field's whole room.
  if (limited && typedCharacters > maxLength) {
    replaceText(*owner, *sender, *label, engine::utf8FirstCharacters(typed, maxLength));
    return true;
  }
  if (limited && sender->getCharCount() + typedCharacters > maxLength) return true;
  // The field appends the text itself; the next blink shows it.
  label->setString(owner->displayedText(sender->getString()));
  sender->setVisible(typedCharacters == 0);
  return false;
}

bool TextFieldTTFWithCursorDelegate::onTextFieldDeleteBackward(engine::TextFieldTTF* sender, const char* /*deleted*/,
                                                               int /*length*/) {
  TextFieldTTFWithCursor* owner = ownerOf(sender);
  engine::LabelTTF* label = owner ? owner->getLabel() : nullptr;
  if (!label || sender->getCharCount() < 1) return false;
  owner->subOneCount();
  owner->setIsDirty(true);
  label->setString(owner->displayedText(sender->getString()));
  return false;
}
