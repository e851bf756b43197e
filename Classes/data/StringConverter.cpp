/*
 * Formats a number as plain text first and pads it on the left afterwards; parsing goes through
 * long and is then narrowed to int.
 */
#include "data/StringConverter.h"

#include <climits>
#include <cstdio>
#include <cstdlib>

namespace {

std::string pad(std::string text, unsigned width, char fill) {
  // Text already as long as `width` is returned whole, never cut.
  if (text.size() < width) text.insert(0, width - text.size(), fill);
  return text;
}

}  // namespace

std::string StringConverter::toString(int value, unsigned width, char fill) {
  return pad(std::to_string(value), width, fill);
}

std::string StringConverter::toString(long value, unsigned width, char fill) {
  return pad(std::to_string(value), width, fill);
}

std::string StringConverter::toString(unsigned int value, unsigned width, char fill) {
  return pad(std::to_string(value), width, fill);
}

std::string StringConverter::toString(unsigned long value, unsigned width, char fill) {
  return pad(std::to_string(value), width, fill);
}

std::string StringConverter::toString(double value, unsigned precision, unsigned width, char fill) {
  char text[512];
  // The largest double has 309 digits before the point; with a sign, the point and 100 decimals
  // that still fits the buffer.
  std::snprintf(text, sizeof text, "%.*f", static_cast<int>(precision > 100 ? 100 : precision), value);
  return pad(text, width, fill);
}

std::string StringConverter::toString(bool value, bool yesNo) {
  if (yesNo) return value ? "yes" : "no";
  return value ? "true" : "false";
}

int StringConverter::parseInt(const std::string& text) {
  const long value = parseLong(text);
  // Where long is wider than int, 3000000000 gives INT_MAX here; where both are equally wide,
  // strtol has already stopped at the limit.
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

long StringConverter::parseLong(const std::string& text) {
  // strtol, unlike atoi, is defined on overflow: it stops at the range's end.
  return std::strtol(text.c_str(), nullptr, 10);
}
