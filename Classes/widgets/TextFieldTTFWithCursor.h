#pragma once

#include <memory>
#include <string>

#include "engine/Layer.h"
#include "engine/TextFieldTTF.h"

class TextFieldTTFWithCursorDelegate;

/// A single-line text input for the account screens. The engine's text field
/// inside (tag 0) takes the keyboard's input and, while empty, shows the
/// placeholder; a label of its own (tag 1) shows what was typed, with a
/// blinking "|" while the keyboard is attached, "*" for every character when
/// the text is secret, and nothing but digits or no more than a maximum of
/// characters when asked.
class TextFieldTTFWithCursor : public engine::Layer {
 public:
  /// Tags of the children.
  static constexpr int kFieldTag = 0;
  static constexpr int kLabelTag = 1;

  TextFieldTTFWithCursor();
  static TextFieldTTFWithCursor* textFieldWithWidthHeight(float width, float height, const char* fontName,
                                                          float fontSize, engine::TextHAlignment alignment);
  bool initWithWidthHeight(float width, float height, const char* fontName, float fontSize,
                           engine::TextHAlignment alignment);

  /// Opens the keyboard and starts the cursor.
  void attachWithIME();
  /// Closes the keyboard and stops the cursor; the label then hides unless
  /// `setIsIsNeedToHideTTF(false)` was asked.
  void detachWithIME();

  std::string getString() const;
  void setString(const std::string& text);
  std::string getPlaceHolder() const;
  /// A null text is ignored.
  void setPlaceHolder(const char* placeholder);

  void setAnchorPoint(const engine::Point& anchor) override;
  void setFontColor(const engine::Color3B& color);
  /// Seconds between two blinks of the cursor.
  void setCursorSpeed(float seconds) { m_cursorSpeed = seconds; }
  float getCursorSpeed() const { return m_cursorSpeed; }
  /// False keeps the typed text shown after the keyboard closes (and shows it now).
  void setIsIsNeedToHideTTF(bool hide);
  bool getIsNeedToHideTTF() const { return m_isNeedToHideTTF; }

  /// Characters allowed, -1 for no limit.
  int getMaxLength() const { return m_maxLength; }
  void setMaxLength(int length) { m_maxLength = length; }
  bool getIsOnlyInputNumbers() const { return m_isOnlyInputNumbers; }
  void setIsOnlyInputNumbers(bool only) { m_isOnlyInputNumbers = only; }
  bool getIsCipherEnabled() const { return m_isCipherEnabled; }
  void setIsCipherEnabled(bool enabled) { m_isCipherEnabled = enabled; }

  /// The owner clears the flag once it has taken the text.
  bool getIsDirty() const { return m_isDirty; }
  void setIsDirty(bool dirty) { m_isDirty = dirty; }
  /// Insertions minus deletions so far.
  int getCount() const { return m_count; }
  void addOneCount() { ++m_count; }
  void subOneCount() { --m_count; }

  /// Takes `delegate` over (the old one is deleted) and hands it to the inner field.
  void setDelegate(TextFieldTTFWithCursorDelegate* delegate);
  TextFieldTTFWithCursorDelegate* getDelegate() const { return m_delegate.get(); }

  /// True when `point` (in the parent's space) lies strictly inside the box
  /// from the position to position + content size, whatever the anchor.
  bool isClickMe(const engine::Point& point) const;

  /// The text as the label shows it: masked when the text is secret.
  std::string displayedText(const std::string& text) const;
  engine::TextFieldTTF* getField() const;
  engine::LabelTTF* getLabel() const;

  /// One blink of the cursor.
  void updateCursor(float seconds);

 protected:
  ~TextFieldTTFWithCursor() override;

 private:
  bool m_isDirty = true;                                       ///< the text changed since the owner last cleared it
  bool m_isNeedToHideTTF = true;                               ///< hide the label when the keyboard detaches
  float m_cursorSpeed = 0.5f;                                  ///< seconds between blinks
  std::unique_ptr<TextFieldTTFWithCursorDelegate> m_delegate;  ///< the inner field's
  int m_count = 0;                                             ///< insertions minus deletions reported so far
  int m_maxLength = -1;                                        ///< characters allowed, -1 for no limit
  bool m_isOnlyInputNumbers = false;
  bool m_isCipherEnabled = false;
};
