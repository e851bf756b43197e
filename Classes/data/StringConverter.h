#pragma once

#include <string>

/// Numbers and truth values to text and back, for labels and data readers.
class StringConverter {
 public:
  StringConverter() = delete;

  /// Decimal text, right-aligned in at least `width` characters padded with
  /// `fill` on the left ("007" is toString(7, 3, '0')).
  static std::string toString(int value, unsigned width = 0, char fill = ' ');
  static std::string toString(long value, unsigned width = 0, char fill = ' ');
  static std::string toString(unsigned int value, unsigned width = 0, char fill = ' ');
  static std::string toString(unsigned long value, unsigned width = 0, char fill = ' ');
  /// Fixed-point text with `precision` digits after the point.
  static std::string toString(double value, unsigned precision = 2, unsigned width = 0, char fill = ' ');
  /// "true"/"false", or "yes"/"no" when `yesNo`.
  static std::string toString(bool value, bool yesNo = false);

  /// The leading decimal number of `text` as `atoi` reads it (spaces, sign,
  /// digits; 0 when there is none), held to the range of int instead of
  /// overflowing.
  static int parseInt(const std::string& text);
  /// The same for long.
  static long parseLong(const std::string& text);
};
