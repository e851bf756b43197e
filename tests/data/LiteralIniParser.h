#pragma once

// A second reader of the data-file byte format, written the slow and obvious
// way: one byte at a time through the states of the format's table. The real
// reader scans whole runs at once for speed; the tests and the fuzzer check
// that both always agree.

#include <cstddef>
#include <map>
#include <string>

namespace literal_ini {

using Section = std::map<std::string, std::string>;
using Sections = std::map<std::string, Section>;

inline bool isUtf8(const unsigned char* data, std::size_t size) {
  std::size_t i = 0;
  while (i < size) {
    const unsigned char lead = data[i++];
    int following;
    if (lead < 0x80) {
      following = 0;
    } else if (lead >= 0xC0 && lead <= 0xDF) {
      following = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      following = 2;
    } else if (lead >= 0xF0 && lead <= 0xF7) {
      following = 3;
    } else {
      return false;
    }
    for (int k = 0; k < following; ++k) {
      if (i >= size) return true;
      if ((data[i++] & 0xC0) != 0x80) return false;
    }
  }
  return true;
}

/// Parses like the reader; false when the file is rejected.
inline bool parse(const unsigned char* data, std::size_t size, Sections& sections) {
  if (size < 3 || data[0] != 0xEF || data[1] != 0xBB || data[2] != 0xBF) return false;
  if (!isUtf8(data + 3, size - 3)) return false;

  enum State { BeforeFirstSection, Comment, SectionName, LineStart, Key, Value };
  State state = BeforeFirstSection;
  State afterComment = BeforeFirstSection;
  std::string name;
  std::string key;
  std::string value;
  Section collected;

  for (std::size_t i = 3; i < size; ++i) {
    const char c = static_cast<char>(data[i]);
    switch (state) {
      case BeforeFirstSection:
        if (c == '[') {
          name.clear();
          state = SectionName;
        } else if (c == ';') {
          afterComment = BeforeFirstSection;
          state = Comment;
        } else if (c == '\r') {
          ++i;
        } else {
          return false;
        }
        break;
      case Comment:
        if (c == '\r') {
          ++i;
          state = afterComment;
        }
        break;
      case SectionName:
        if (c == ']') {
          state = LineStart;
        } else {
          name += c;
        }
        break;
      case LineStart:
        if (c == '[') {
          sections[name] = collected;
          collected.clear();
          name.clear();
          state = SectionName;
        } else if (c == ';') {
          afterComment = LineStart;
          state = Comment;
        } else if (c == '\r') {
          ++i;
        } else if (c != ' ') {
          key = std::string(1, c);
          state = Key;
        }
        break;
      case Key:
        if (c == '=') {
          value.clear();
          state = Value;
        } else {
          key += c;
        }
        break;
      case Value:
        if (c == '\r') {
          collected[key] = value;
          ++i;
          state = LineStart;
        } else {
          value += c;
        }
        break;
    }
  }
  collected[key] = value;
  sections[name] = collected;
  return true;
}

}  // namespace literal_ini
