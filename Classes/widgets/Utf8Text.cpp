/*
 * Builds new strings from typed text, counting characters for the mask and testing single bytes
 * for digits.
 */
#include "widgets/Utf8Text.h"

#include "engine/base/Utf8.h"

namespace utf8text {

std::string masked(const std::string& text) {
  return std::string(static_cast<std::size_t>(engine::utf8CharacterCount(text)), '*');
}

std::string digitsOnly(const std::string& text) {
  std::string digits;
  for (char byte : text) {
    // Bytes of multi-byte UTF-8 characters are all above this range, so "é7" gives "7".
    if (byte >= '0' && byte <= '9') digits += byte;
  }
  return digits;
}

}  // namespace utf8text
