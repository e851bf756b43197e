#pragma once

#include <string>
#include <vector>

namespace boardplay {

/// Builds one line of compact JSON. Commas are placed by the writer; the
/// caller only opens, names and closes.
class JsonWriter {
 public:
  JsonWriter& beginObject();
  JsonWriter& endObject();
  JsonWriter& beginArray();
  JsonWriter& endArray();
  /// Names the next value inside an object.
  JsonWriter& key(const char* name);
  JsonWriter& value(long number);
  JsonWriter& value(int number) { return value(static_cast<long>(number)); }
  JsonWriter& value(bool flag);
  JsonWriter& value(const std::string& text);
  JsonWriter& value(const char* text) { return value(std::string(text)); }
  JsonWriter& null();

  const std::string& text() const { return m_text; }

 private:
  /// Writes the comma that goes before a value or key, when one is due.
  void separate();
  void open(char bracket);
  void close(char bracket);

  std::string m_text;
  std::vector<bool> m_hasElement;  ///< per open bracket: something was written in it
  bool m_afterKey = false;  ///< a key was written and waits for its value
};

}  // namespace boardplay
