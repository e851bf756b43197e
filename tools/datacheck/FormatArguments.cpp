/*
 * Picks the printf conversions out of a text so that two versions of it can be compared by the
 * arguments they take. The scan goes from one '%' to the next and files each as a conversion, a
 * stray or a skipped "%%".
 */
#include "FormatArguments.h"

#include <cctype>
#include <cstring>

namespace datacheck {
namespace {

// The cast matters for UTF-8 text: a negative char is outside what isdigit accepts.
bool isDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

std::size_t skipDigits(const std::string& text, std::size_t at) {
  while (at < text.size() && isDigit(text[at])) ++at;
  return at;
}

/// Past the digits or '*' of a width or precision.
std::size_t skipCount(const std::string& text, std::size_t at) {
  if (at < text.size() && text[at] == '*') return at + 1;
  return skipDigits(text, at);
}

/// The end of the conversion starting with '%' at `start`, or npos when it
/// does not form one.
std::size_t conversionEnd(const std::string& text, std::size_t start) {
  std::size_t at = start + 1;
  const std::size_t position = skipDigits(text, at);  // "%1$s"
  // Digits are an argument position only before '$'. Otherwise the scan stays put and reads them
  // again as a width, as in "%5d".
  if (position > at && position < text.size() && text[position] == '$') at = position + 1;
  while (at < text.size() && std::strchr("-+ #0'", text[at]) != nullptr) ++at;
  at = skipCount(text, at);
  if (at < text.size() && text[at] == '.') at = skipCount(text, at + 1);
  // Two-letter lengths come first: matching "l" in "%lld" would leave the second l where the
  // conversion letter belongs.
  for (const char* length : {"hh", "ll", "h", "l", "L", "j", "z", "t", "q"}) {
    if (text.compare(at, std::strlen(length), length) == 0) {
      at += std::strlen(length);
      break;
    }
  }
  if (at < text.size() && std::strchr("diouxXeEfFgGaAcspn", text[at]) != nullptr) return at + 1;
  return std::string::npos;
}

}  // namespace

FormatArguments scanFormatArguments(const std::string& text) {
  FormatArguments arguments;
  std::size_t at = 0;
  while ((at = text.find('%', at)) != std::string::npos) {
    // Both signs are skipped together, so "%%d" yields no "%d".
    if (at + 1 < text.size() && text[at + 1] == '%') {
      at += 2;
      continue;
    }
    const std::size_t end = conversionEnd(text, at);
    if (end == std::string::npos) {
      arguments.stray.push_back(text.substr(at, 6));
      // Moves past the '%' alone, not the excerpt: "%,%d" gives the stray "%,%d" and then the
      // conversion "%d".
      ++at;
    } else {
      arguments.conversions.push_back(text.substr(at, end - at));
      at = end;
    }
  }
  return arguments;
}

std::string describeConversions(const std::vector<std::string>& conversions) {
  if (conversions.empty()) return "none";
  std::string text;
  for (const std::string& conversion : conversions) text += (text.empty() ? "" : " ") + conversion;
  return text;
}

}  // namespace datacheck
