/*
 * Keeps the typed text apart from what the label draws. m_input is the real text; showText picks
 * the placeholder, the text or the stars and passes it with its colour to LabelTTF. The binding to
 * the keyboard is held by the shared dispatcher, not by the field. A delegate, if set, is asked
 * before keyboard text is added or removed and can stop it.
 */
#include "engine/TextFieldTTF.h"

#include "engine/base/Create.h"
#include "engine/base/Utf8.h"

namespace engine {

TextFieldTTF* TextFieldTTF::textFieldWithPlaceHolder(const std::string& placeholder, const Size& dimensions,
                                                     TextHAlignment alignment, const std::string& fontName,
                                                     float fontSize) {
  return createWith<TextFieldTTF>(&TextFieldTTF::initWithPlaceHolder, placeholder, dimensions, alignment, fontName,
                                  fontSize);
}

TextFieldTTF* TextFieldTTF::textFieldWithPlaceHolder(const std::string& placeholder, const std::string& fontName,
                                                     float fontSize) {
  return textFieldWithPlaceHolder(placeholder, Size(), TextHAlignment::Left, fontName, fontSize);
}

bool TextFieldTTF::initWithPlaceHolder(const std::string& placeholder, const Size& dimensions,
                                       TextHAlignment alignment, const std::string& fontName, float fontSize) {
  if (!initWithString("", fontName, fontSize, dimensions, alignment, TextVAlignment::Top)) return false;
  m_placeholder = placeholder;
  // Take the label's colour as the text colour now: showText replaces it with the placeholder's
  // while the field is empty.
  m_textColor = m_color;
  showText();
  return true;
}

TextFieldTTF::~TextFieldTTF() = default;

bool TextFieldTTF::attachWithIME() { return IMEDispatcher::sharedDispatcher()->attachDelegateWithIME(this); }

bool TextFieldTTF::detachWithIME() { return IMEDispatcher::sharedDispatcher()->detachDelegateWithIME(this); }

bool TextFieldTTF::isAttachedWithIME() const { return IMEDispatcher::sharedDispatcher()->attachedDelegate() == this; }

// The delegate's true means stop, so the answer is turned round; without a delegate the field may
// attach.
bool TextFieldTTF::canAttachWithIME() { return !(m_delegate && m_delegate->onTextFieldAttachWithIME(this)); }

bool TextFieldTTF::canDetachWithIME() { return !(m_delegate && m_delegate->onTextFieldDetachWithIME(this)); }

void TextFieldTTF::setString(const std::string& text) {
  m_input = text;
  showText();
}

void TextFieldTTF::setPlaceHolder(const std::string& placeholder) {
  m_placeholder = placeholder;
  if (m_input.empty()) showText();
}

void TextFieldTTF::setColorSpaceHolder(const Color3B& color) {
  m_placeholderColor = color;
  if (m_input.empty()) showText();
}

void TextFieldTTF::setColor(const Color3B& color) {
  m_textColor = color;
  // The base version is named because an unqualified call would come back here. While the field is
  // empty the placeholder's colour stays on, and the new one waits in m_textColor.
  if (!m_input.empty()) LabelTTF::setColor(color);
}

void TextFieldTTF::setSecureTextEntry(bool secure) {
  m_secure = secure;
  showText();
}

int TextFieldTTF::getCharCount() const { return utf8CharacterCount(m_input); }

void TextFieldTTF::showText() {
  if (m_input.empty()) {
    LabelTTF::setColor(m_placeholderColor);
    LabelTTF::setString(m_placeholder);
    return;
  }
  LabelTTF::setColor(m_textColor);
  // Stars go by character, not byte: "né" is three bytes in UTF-8 but shows "**".
  LabelTTF::setString(m_secure ? std::string(static_cast<std::size_t>(getCharCount()), '*') : m_input);
}

// Only text before the first newline is added: "ab\ncd" adds "ab", then offers "\n" to the
// delegate, and "cd" is dropped. `length` must not be negative, as it is cast to an unsigned size.
void TextFieldTTF::insertText(const char* text, int length) {
  const std::string typed(text, static_cast<std::size_t>(length));
  const std::size_t newline = typed.find('\n');
  const std::string part = typed.substr(0, newline);
  if (!part.empty()) {
    if (!(m_delegate && m_delegate->onTextFieldInsertText(this, part.c_str(), static_cast<int>(part.size())))) {
      m_input += part;
      showText();
    }
  }
  if (newline == std::string::npos) return;
  // The end of the input: the delegate may keep the keyboard open.
  if (m_delegate && m_delegate->onTextFieldInsertText(this, "\n", 1)) return;
  detachWithIME();
}

void TextFieldTTF::deleteBackward() {
  if (m_input.empty()) return;
  // Takes a whole UTF-8 character, so "né" loses both bytes of "é". The delegate is asked while
  // m_input still holds it.
  const std::size_t start = utf8LastCharacterStart(m_input);
  const std::string deleted = m_input.substr(start);
  if (m_delegate && m_delegate->onTextFieldDeleteBackward(this, deleted.c_str(), static_cast<int>(deleted.size()))) {
    return;
  }
  m_input.erase(start);
  showText();
}

}  // namespace engine
