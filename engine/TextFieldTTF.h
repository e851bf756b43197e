#pragma once

#include <string>

#include "engine/IMEDispatcher.h"
#include "engine/LabelTTF.h"

namespace engine {

class TextFieldTTF;

/// Hears what a text field does; each `true` answer stops the field from
/// doing it itself.
class TextFieldDelegate {
 public:
  virtual ~TextFieldDelegate() = default;
  virtual bool onTextFieldAttachWithIME(TextFieldTTF* /*sender*/) { return false; }
  virtual bool onTextFieldDetachWithIME(TextFieldTTF* /*sender*/) { return false; }
  /// `text` is what the keyboard typed; true: the field does not add it.
  virtual bool onTextFieldInsertText(TextFieldTTF* /*sender*/, const char* /*text*/, int /*length*/) { return false; }
  /// `deleted` is the last character; true: the field keeps it.
  virtual bool onTextFieldDeleteBackward(TextFieldTTF* /*sender*/, const char* /*deleted*/, int /*length*/) {
    return false;
  }
};

/// A label that takes keyboard text while it is bound to the input method:
/// it shows the placeholder (in the placeholder colour) while empty, the
/// typed text otherwise, or one "*" per character with secure entry on. A
/// newline ends the input and unbinds the field.
class TextFieldTTF : public LabelTTF, public IMEDelegate {
 public:
  static TextFieldTTF* textFieldWithPlaceHolder(const std::string& placeholder, const Size& dimensions,
                                                TextHAlignment alignment, const std::string& fontName,
                                                float fontSize);
  static TextFieldTTF* textFieldWithPlaceHolder(const std::string& placeholder, const std::string& fontName,
                                                float fontSize);
  bool initWithPlaceHolder(const std::string& placeholder, const Size& dimensions, TextHAlignment alignment,
                           const std::string& fontName, float fontSize);

  /// Binds the field to the input method (opens the keyboard).
  virtual bool attachWithIME();
  virtual bool detachWithIME();
  bool isAttachedWithIME() const;

  /// The typed text (not the placeholder).
  void setString(const std::string& text) override;
  const std::string& getString() const { return m_input; }
  void setPlaceHolder(const std::string& placeholder);
  const std::string& getPlaceHolder() const { return m_placeholder; }
  void setColorSpaceHolder(const Color3B& color);
  void setColor(const Color3B& color) override;
  void setSecureTextEntry(bool secure);
  bool isSecureTextEntry() const { return m_secure; }
  /// Characters of the typed text (UTF-8 continuation bytes do not count).
  int getCharCount() const;
  void setDelegate(TextFieldDelegate* delegate) { m_delegate = delegate; }
  TextFieldDelegate* getDelegate() const { return m_delegate; }

  // IMEDelegate.
  bool canAttachWithIME() override;
  bool canDetachWithIME() override;
  void insertText(const char* text, int length) override;
  void deleteBackward() override;

 protected:
  ~TextFieldTTF() override;

 private:
  void showText();

  std::string m_input;
  std::string m_placeholder;
  Color3B m_textColor;
  Color3B m_placeholderColor{127, 127, 127};
  bool m_secure = false;
  TextFieldDelegate* m_delegate = nullptr;  ///< not owned
};

}  // namespace engine
