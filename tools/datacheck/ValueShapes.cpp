/*
 * Decides by form alone whether a text is a plain whole number, decimal number or pair, so that
 * the lenient conversions run only on values they read in full. The pair test cuts its text at the
 * comma and hands each half to one of the two number tests.
 */
#include "ValueShapes.h"

#include <cctype>
#include <climits>
#include <cstdlib>

namespace datacheck {
namespace {

// The cast is needed because isdigit is undefined for negative values, which a plain char can hold
// for bytes of 0x80 and above.
bool isDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

bool isNumberPart(const std::string& text, bool whole) {
  return whole ? isWholeNumber(text) : isDecimalNumber(text);
}

}  // namespace

bool isWholeNumber(const std::string& text) {
  const std::size_t start = (!text.empty() && text[0] == '-') ? 1 : 0;
  // Catches both the empty text and a lone "-".
  if (start == text.size()) return false;
  for (std::size_t i = start; i < text.size(); ++i) {
    if (!isDigit(text[i])) return false;
  }
  // INT_MAX has 10 digits, so longer texts cannot be plain ints, and strtoll stays far from its
  // own limits. A text such as 9999999999 passes here and fails the range test below.
  if (text.size() - start > 10) return false;
  const long long value = std::strtoll(text.c_str(), nullptr, 10);
  return value >= INT_MIN && value <= INT_MAX;
}

bool isDecimalNumber(const std::string& text) {
  const std::size_t start = (!text.empty() && text[0] == '-') ? 1 : 0;
  bool seenDigit = false;
  bool seenPoint = false;
  for (std::size_t i = start; i < text.size(); ++i) {
    if (isDigit(text[i])) {
      seenDigit = true;
    } else if (text[i] == '.' && !seenPoint) {
      seenPoint = true;
    } else {
      return false;
    }
  }
  // At least one digit is required, which refuses "", "-" and "."; ".5" and "5." are accepted.
  return seenDigit;
}

bool isPointShape(const std::string& text, bool wholeParts) {
  // Five characters is the shortest pair, as in "{1,2}".
  if (text.size() < 5 || text.front() != '{' || text.back() != '}') return false;
  const std::string inner = text.substr(1, text.size() - 2);
  // The cut is at the first comma. In "{1,2,3}" the second part becomes "2,3", which fails as a
  // number.
  const std::size_t comma = inner.find(',');
  if (comma == std::string::npos) return false;
  return isNumberPart(inner.substr(0, comma), wholeParts) && isNumberPart(inner.substr(comma + 1), wholeParts);
}

}  // namespace datacheck
