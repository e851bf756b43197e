#include "widgets/Utf8Text.h"

namespace utf8text {
namespace {

bool startsCharacter(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }

}  // namespace

int characterCount(const std::string& text) {
  int count = 0;
  for (char byte : text) {
    if (startsCharacter(byte)) ++count;
  }
  return count;
}

std::string firstCharacters(const std::string& text, int count) {
  int seen = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!startsCharacter(text[i])) continue;
    if (seen == count) return text.substr(0, i);
    ++seen;
  }
  return text;
}

std::string masked(const std::string& text) { return std::string(static_cast<std::size_t>(characterCount(text)), '*'); }

std::string digitsOnly(const std::string& text) {
  std::string digits;
  for (char byte : text) {
    if (byte >= '0' && byte <= '9') digits += byte;
  }
  return digits;
}

}  // namespace utf8text
