#include "data/KobIniParser.h"

#include <cstring>
#include <string>
#include <utility>

#include "engine/base/Utf8.h"

namespace kob {
namespace {

constexpr unsigned char kCr = '\r';

/// A run of bytes of the input. The parser keeps every name, key and value as
/// such a run (each is contiguous in the file) and copies it only into the map.
struct Span {
  const unsigned char* begin = nullptr;
  std::size_t size = 0;

  std::string text() const {
    return size ? std::string(reinterpret_cast<const char*>(begin), size) : std::string();
  }
};

/// Where `byte` next occurs in [from, end), or end.
const unsigned char* findByte(const unsigned char* from, const unsigned char* end, unsigned char byte) {
  if (from >= end) return end;
  const void* found = std::memchr(from, byte, static_cast<std::size_t>(end - from));
  return found ? static_cast<const unsigned char*>(found) : end;
}

/// Past a CR and the byte after it, which is skipped without a look (the LF of
/// CR LF); never past the end.
const unsigned char* afterLineEnd(const unsigned char* cr, const unsigned char* end) {
  return (end - cr >= 2) ? cr + 2 : end;
}

/// The pairs of the section being read, kept until its end decides its name.
class SectionBuilder {
 public:
  explicit SectionBuilder(KobIniFile::Sections& sections) : m_sections(sections) {}

  void setPair(Span key, Span value) {
    std::string& slot = m_keys.try_emplace(key.text()).first->second;
    if (value.size) {
      slot.assign(reinterpret_cast<const char*>(value.begin), value.size);
    } else {
      slot.clear();
    }
  }

  /// Stores the pairs as section `name` (replacing one of the same name) and
  /// starts an empty section.
  void store(Span name) {
    m_sections[name.text()] = std::move(m_keys);
    m_keys.clear();
  }

 private:
  KobIniFile::Sections& m_sections;
  KobIniFile::Section m_keys;
};

/// The number of the line that `at` is on: 1 plus the line ends before it.
std::size_t lineNumber(const unsigned char* begin, const unsigned char* at) {
  std::size_t number = 1;
  for (const unsigned char* byte = begin; byte < at; ++byte) number += *byte == kCr;
  return number;
}

}  // namespace

bool parseIniBytes(const unsigned char* data, std::size_t size, KobIniFile::Sections& sections,
                   std::string* rejection) {
  auto reject = [rejection](std::string why) {
    if (rejection) *rejection = std::move(why);
    return false;
  };
  static const unsigned char kByteOrderMark[] = {0xEF, 0xBB, 0xBF};
  if (size < sizeof kByteOrderMark || std::memcmp(data, kByteOrderMark, sizeof kByteOrderMark) != 0) {
    return reject("no UTF-8 byte order mark at its start");
  }
  const unsigned char* at = data + sizeof kByteOrderMark;
  const unsigned char* const end = data + size;
  if (!engine::isUtf8Shaped(at, static_cast<std::size_t>(end - at))) return reject("not UTF-8 text");

  SectionBuilder builder(sections);
  // The current section name, key and value outlive a section header: the
  // file's end stores the last pair once more, into whatever section is open.
  Span name;
  Span key;
  Span value;
  bool seenHeader = false;

  while (at < end) {
    const unsigned char byte = *at;
    if (byte == kCr) {
      at = afterLineEnd(at, end);
    } else if (byte == ';') {
      const unsigned char* cr = findByte(at + 1, end, kCr);
      at = (cr == end) ? end : afterLineEnd(cr, end);
    } else if (byte == '[') {
      if (seenHeader) builder.store(name);
      seenHeader = true;
      const unsigned char* close = findByte(at + 1, end, ']');
      name = {at + 1, static_cast<std::size_t>(close - (at + 1))};
      at = (close == end) ? end : close + 1;
    } else if (!seenHeader) {
      return reject("line " + std::to_string(lineNumber(data + sizeof kByteOrderMark, at)) +
                    " comes before the first section header and is no comment or empty line");
    } else if (byte == ' ') {
      ++at;
    } else {
      // The first byte belongs to the key even when it is '='.
      const unsigned char* equals = findByte(at + 1, end, '=');
      key = {at, static_cast<std::size_t>(equals - at)};
      if (equals == end) {
        at = end;
        break;
      }
      const unsigned char* cr = findByte(equals + 1, end, kCr);
      value = {equals + 1, static_cast<std::size_t>(cr - (equals + 1))};
      if (cr == end) {
        at = end;
        break;
      }
      builder.setPair(key, value);
      at = afterLineEnd(cr, end);
    }
  }
  builder.setPair(key, value);
  builder.store(name);
  return true;
}

}  // namespace kob
