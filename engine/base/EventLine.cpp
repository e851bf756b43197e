/*
 * Builds a JSON object as text: the constructor opens it with the event's name, each field adds a
 * comma, a key and a value, and send closes the brace and hands the line to the shared sink.
 * Whether a line is built at all is settled at construction, so fields of an event begun without a
 * sink return at once.
 */
#include "engine/base/EventLine.h"

#include <cstdio>
#include <utility>

namespace engine {
namespace {

EventSink& sink() {
  static EventSink installed;
  return installed;
}

}  // namespace

std::string jsonQuoted(const std::string& text) {
  std::string out;
  out.reserve(text.size() + 2);
  out += '"';
  for (const char c : text) {
    const unsigned char byte = static_cast<unsigned char>(c);
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (byte < 0x20) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
          out += escaped;
        } else {
          out += c;  // UTF-8 passes through: JSON text is UTF-8
        }
    }
  }
  out += '"';
  return out;
}

EventLine::EventLine(const char* event) : m_on(hasSink()) {
  if (!m_on) return;
  m_line = "{\"event\":" + jsonQuoted(event);
}

void EventLine::key(const char* name) {
  m_line += ',';
  m_line += jsonQuoted(name);
  m_line += ':';
}

EventLine& EventLine::field(const char* name, const std::string& text) {
  if (!m_on) return *this;
  key(name);
  m_line += jsonQuoted(text);
  return *this;
}

EventLine& EventLine::field(const char* name, const char* text) {
  // Null is written as an empty string.
  return field(name, std::string(text != nullptr ? text : ""));
}

EventLine& EventLine::field(const char* name, long long number) {
  if (!m_on) return *this;
  key(name);
  m_line += std::to_string(number);
  return *this;
}

EventLine& EventLine::field(const char* name, const std::vector<int>& numbers) {
  if (!m_on) return *this;
  key(name);
  m_line += '[';
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    if (i > 0) m_line += ',';
    m_line += std::to_string(numbers[i]);
  }
  m_line += ']';
  return *this;
}

void EventLine::send() {
  // The sink is looked up again because it may have been removed since construction, and calling
  // an empty std::function throws.
  if (!m_on || !sink()) return;
  m_line += '}';
  sink()(m_line);
  // A second send of the same line does nothing.
  m_on = false;
}

void EventLine::setSink(EventSink installed) { sink() = std::move(installed); }

bool EventLine::hasSink() { return static_cast<bool>(sink()); }

}  // namespace engine
