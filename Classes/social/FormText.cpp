/*
 * Builds form text for posts; names, values and friend ids pass through percentEncode before a
 * separator is added.
 */
#include "social/FormText.h"

std::string FormText::percentEncode(const std::string& text) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  // The unsigned type keeps bytes from 0x80 up positive, so the shift below yields an index of 0
  // to 15.
  for (unsigned char c : text) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                       c == '.' || c == '_' || c == '~';
    if (plain) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      // A space, 0x20, gives digits 2 and 0: "%20".
      out += kHex[c >> 4];
      out += kHex[c & 0x0f];
    }
  }
  return out;
}

std::string FormText::body(const std::map<std::string, std::string>& fields) {
  std::string out;
  for (const auto& [name, value] : fields) {
    if (!out.empty()) out += '&';
    out += percentEncode(name) + "=" + percentEncode(value);
  }
  return out;
}

std::string FormText::friendIds(const PersonList& friends) {
  std::string out;
  for (const Person& person : friends) {
    if (!out.empty()) out += ',';
    out += percentEncode(person.uid);
  }
  return out;
}
