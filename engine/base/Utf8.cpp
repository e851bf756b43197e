/*
 * Counts, cuts, checks and converts UTF-8 text by working on its raw bytes. The counting functions
 * look only at whether a byte is a continuation byte, while the strict conversions go through
 * decodeUtf8, which alone rejects overlong forms, surrogates and values past U+10FFFF. Both
 * conversions from UTF-8 share forEachUtf16Unit and differ only in how they store a unit. The way
 * back from modified UTF-8 first collects UTF-16 units and then lets utf16ToUtf8 join the
 * surrogate pairs. Nothing here keeps state between calls.
 */
#include "engine/base/Utf8.h"

#include <cstdint>
#include <cstring>

namespace engine {
namespace {

// It must fit one UTF-16 unit, because modifiedUtf8ToUtf8 stores it as a char16_t.
constexpr char32_t kReplacement = 0xFFFD;

bool isSurrogate(char32_t code) { return code >= 0xD800 && code <= 0xDFFF; }

/// One UTF-16 unit in modified UTF-8: NUL as C0 80, a surrogate as the three
/// bytes its value would take.
void appendModifiedUnit(std::string& out, char32_t unit) {
  if (unit == 0) {
    out += "\xC0\x80";
  } else {
    // appendUtf8 does not refuse surrogates, and this relies on it: 0xD83D becomes ED A0 BD.
    appendUtf8(out, unit);
  }
}

/// Length of the modified UTF-8 unit at `at`, its value in `unit`; 0 when
/// the bytes there are no unit of one to three bytes.
std::size_t decodeModifiedUnit(const unsigned char* data, std::size_t size, std::size_t at, char32_t& unit) {
  const unsigned char lead = data[at];
  if (lead < 0x80) {
    unit = lead;
    return 1;
  }
  // Checked before each look ahead, so a sequence cut off by the end is refused without reading
  // past it.
  const std::size_t left = size - at;
  if ((lead & 0xE0) == 0xC0 && left >= 2 && isUtf8Continuation(data[at + 1])) {
    unit = (char32_t(lead & 0x1F) << 6) | (data[at + 1] & 0x3F);
    // Zero is the one overlong value let through: C0 80 gives 0 and length 2, while C1 81 gives
    // 0x41 and is refused.
    return (unit >= 0x80 || unit == 0) ? 2 : 0;
  }
  if ((lead & 0xF0) == 0xE0 && left >= 3 && isUtf8Continuation(data[at + 1]) && isUtf8Continuation(data[at + 2])) {
    unit = (char32_t(lead & 0x0F) << 12) | (char32_t(data[at + 1] & 0x3F) << 6) | (data[at + 2] & 0x3F);
    // Surrogates pass on purpose; their halves are paired later, in utf16ToUtf8.
    return unit >= 0x800 ? 3 : 0;
  }
  return 0;
}

}  // namespace

bool hasCjkCharacters(const std::string& text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Every byte is tested, not just leads. Continuation bytes end at 0xBF, so they can never
    // match 0xE2 or the wide range.
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    // From 0xE2 0xBA (U+2E80) on; every lead from 0xE3 starts past it.
    if (startsWideCharacter(lead) ||
        (lead == 0xE2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0xBA)) {
      return true;
    }
  }
  return false;
}

int utf8CharacterCount(const std::string& text) {
  int count = 0;
  for (char byte : text) count += !isUtf8Continuation(static_cast<unsigned char>(byte));
  return count;
}

std::vector<std::size_t> utf8CharacterStarts(const std::string& text) {
  std::vector<std::size_t> starts;
  starts.reserve(text.size() + 1);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!isUtf8Continuation(static_cast<unsigned char>(text[i]))) starts.push_back(i);
  }
  // The closing entry lets character k span starts[k] to starts[k + 1]: "a" followed by C3 A9
  // gives 0, 1, 3. An empty text gives just 0.
  starts.push_back(text.size());
  return starts;
}

std::string utf8FirstCharacters(const std::string& text, int count) {
  int seen = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (isUtf8Continuation(static_cast<unsigned char>(text[i]))) continue;
    // The cut falls at the start of the character after the last one wanted, which keeps that
    // one's continuation bytes. A negative count never matches, so the whole text is returned.
    if (seen == count) return text.substr(0, i);
    ++seen;
  }
  return text;
}

std::size_t utf8LastCharacterStart(const std::string& text) {
  // The index is unsigned, so it runs one above the byte examined and stops at 0 instead of
  // wrapping.
  for (std::size_t i = text.size(); i > 0; --i) {
    if (!isUtf8Continuation(static_cast<unsigned char>(text[i - 1]))) return i - 1;
  }
  return 0;
}

int utf8FollowingBytes(unsigned char lead) {
  // The order matters, as each test relies on the ones before it having ruled out the smaller
  // values.
  if (lead < 0x80) return 0;
  if (lead < 0xC0) return -1;
  if (lead < 0xE0) return 1;
  if (lead < 0xF0) return 2;
  if (lead < 0xF8) return 3;
  return -1;
}

bool isUtf8Shaped(const unsigned char* data, std::size_t size) {
  const unsigned char* at = data;
  const unsigned char* const end = data + size;
  while (at < end) {
    // Most of a data file is ASCII: skip it eight bytes at a time.
    while (end - at >= 8) {
      std::uint64_t word;
      // memcpy allows a read from any alignment.
      std::memcpy(&word, at, sizeof word);
      // A set top bit marks a byte that is not ASCII. The pointer stays put, and the code below
      // then steps one character at a time before the fast path is tried again.
      if (word & 0x8080808080808080ULL) break;
      at += 8;
    }
    if (at >= end) break;
    const int following = utf8FollowingBytes(*at);
    if (following < 0) return false;
    ++at;
    for (int i = 0; i < following; ++i, ++at) {
      if (at >= end) return true;
      if (!isUtf8Continuation(*at)) return false;
    }
  }
  return true;
}

std::size_t decodeUtf8(const std::string& text, std::size_t at, char32_t& code) {
  const auto lead = static_cast<unsigned char>(text[at]);
  if (lead < 0x80) {
    code = lead;
    return 1;
  }
  std::size_t length;
  char32_t smallest;
  if ((lead & 0xE0) == 0xC0) {
    // The lead gives its payload bits, and `smallest` is the first value that needs this length,
    // used below to spot overlong forms.
    length = 2, code = lead & 0x1F, smallest = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, code = lead & 0x0F, smallest = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, code = lead & 0x07, smallest = 0x10000;
  } else {
    return 0;
  }
  if (text.size() - at < length) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    const auto byte = static_cast<unsigned char>(text[at + k]);
    if (!isUtf8Continuation(byte)) return 0;
    code = (code << 6) | (byte & 0x3F);
  }
  // E0 80 80 decodes to 0, below 0x800, so it is overlong; ED A0 80 decodes to 0xD800, a
  // surrogate.
  if (code < smallest || code > 0x10FFFF || isSurrogate(code)) return 0;
  return length;
}

char32_t nextCodePointOrByte(const std::string& text, std::size_t& at) {
  char32_t code;
  const std::size_t length = decodeUtf8(text, at, code);
  if (length == 0) {
    // Moving on by one byte even here guarantees that a caller's loop ends.
    return static_cast<unsigned char>(text[at++]);
  }
  at += length;
  return code;
}

void appendUtf8(std::string& out, char32_t code) {
  // Each branch puts the high bits in the lead and six bits in each byte after it: U+20AC becomes
  // E2 82 AC.
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

namespace {

/// Hands `emit` the UTF-16 units of `text`, strictly decoded; false at the
/// first malformed sequence (some units may have been handed over by then).
template <typename Emit>
bool forEachUtf16Unit(const std::string& text, Emit emit) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
      emit(lead);
      ++i;
      continue;
    }
    char32_t code;
    const std::size_t length = decodeUtf8(text, i, code);
    if (length == 0) return false;
    if (code >= 0x10000) {
      // The 20 bits left are split in two halves: U+1F600 leaves 0xF600, giving D83D and DE00.
      code -= 0x10000;
      emit(0xD800 + (code >> 10));
      emit(0xDC00 + (code & 0x3FF));
    } else {
      emit(code);
    }
    i += length;
  }
  return true;
}

}  // namespace

bool utf8ToUtf16(const std::string& text, std::u16string& out) {
  out.clear();
  // Enough for any text, since no character takes more UTF-16 units than UTF-8 bytes.
  out.reserve(text.size());
  return forEachUtf16Unit(text, [&out](char32_t unit) { out += static_cast<char16_t>(unit); });
}

std::string utf16ToUtf8(const char16_t* units, std::size_t count) {
  std::string out;
  out.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const char16_t unit = units[i];
    if (unit < 0x80) {
      out += static_cast<char>(unit);
    } else if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < count && units[i + 1] >= 0xDC00 &&
               units[i + 1] <= 0xDFFF) {
      appendUtf8(out, 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(units[i + 1]) - 0xDC00));
      // Skips the low half, which was used up together with the high one.
      ++i;
    } else if (isSurrogate(unit)) {
      appendUtf8(out, kReplacement);
    } else {
      appendUtf8(out, unit);
    }
  }
  return out;
}

bool utf8ToModifiedUtf8(const std::string& text, std::string& out) {
  out.clear();
  // Only a first guess: a zero byte grows to two bytes and a four-byte character to six.
  out.reserve(text.size());
  return forEachUtf16Unit(text, [&out](char32_t unit) { appendModifiedUnit(out, unit); });
}

std::string modifiedUtf8ToUtf8(const char* data, std::size_t size) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(data);
  std::u16string units;
  units.reserve(size);
  std::size_t i = 0;
  while (i < size) {
    char32_t unit;
    const std::size_t length = decodeModifiedUnit(bytes, size, i, unit);
    if (length == 0) {
      units += static_cast<char16_t>(kReplacement);
      // Only one byte is skipped, so a good unit right after a bad byte is still found.
      ++i;
    } else {
      units += static_cast<char16_t>(unit);
      i += length;
    }
  }
  return utf16ToUtf8(units.data(), units.size());
}

}  // namespace engine
