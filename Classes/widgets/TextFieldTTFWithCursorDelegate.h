#pragma once

#include "engine/TextFieldTTF.h"

/// Hears what the inner field of a `TextFieldTTFWithCursor` types and
/// deletes: applies the digits-only filter and the maximum length, counts
/// the changes and keeps the display label in step.
class TextFieldTTFWithCursorDelegate : public engine::TextFieldDelegate {
 public:
  /// True: the field must not add `text` itself (it was refused or already
  /// put in, filtered or cut). A lone newline closes the keyboard.
  bool onTextFieldInsertText(engine::TextFieldTTF* sender, const char* text, int length) override;
  /// Always false: the field deletes the character itself.
  bool onTextFieldDeleteBackward(engine::TextFieldTTF* sender, const char* deleted, int length) override;
};
