/*
 * Appends JSON to one growing string. Every key, value and opening bracket passes through
 * separate(), which settles the comma from a stack with one flag per open bracket; a closing
 * bracket needs no comma and only pops its flag. The caller must pair the brackets and follow each
 * key with a value.
 */
#include "JsonWriter.h"

#include <cstdio>

namespace boardplay {

void JsonWriter::separate() {
  // The key has already placed the comma for the pair, so its value takes none: in {"a":1,"b":2}
  // the one comma comes from key b.
  if (m_afterKey) {
    m_afterKey = false;
    return;
  }
  if (!m_hasElement.empty()) {
    if (m_hasElement.back()) m_text += ',';
    m_hasElement.back() = true;
  }
}

void JsonWriter::open(char bracket) {
  separate();
  m_text += bracket;
  m_hasElement.push_back(false);
}

void JsonWriter::close(char bracket) {
  m_text += bracket;
  if (!m_hasElement.empty()) m_hasElement.pop_back();
}

JsonWriter& JsonWriter::beginObject() {
  open('{');
  return *this;
}

JsonWriter& JsonWriter::endObject() {
  close('}');
  return *this;
}

JsonWriter& JsonWriter::beginArray() {
  open('[');
  return *this;
}

JsonWriter& JsonWriter::endArray() {
  close(']');
  return *this;
}

JsonWriter& JsonWriter::key(const char* name) {
  value(std::string(name));
  m_text += ':';
  // Set only after value() has written the name, since separate() would otherwise take the name
  // for the awaited value and leave out its comma.
  m_afterKey = true;
  return *this;
}

JsonWriter& JsonWriter::value(long number) {
  separate();
  m_text += std::to_string(number);
  return *this;
}

JsonWriter& JsonWriter::value(bool flag) {
  separate();
  m_text += flag ? "true" : "false";
  return *this;
}

JsonWriter& JsonWriter::value(const std::string& text) {
  separate();
  m_text += '"';
  for (const char c : text) {
    switch (c) {
      case '"':
        m_text += "\\\"";
        break;
      case '\\':
        m_text += "\\\\";
        break;
      case '\n':
        m_text += "\\n";
        break;
      case '\t':
        m_text += "\\t";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
          m_text += escaped;
        } else {
          m_text += c;
        }
    }
  }
  m_text += '"';
  return *this;
}

JsonWriter& JsonWriter::null() {
  separate();
  m_text += "null";
  return *this;
}

}  // namespace boardplay
