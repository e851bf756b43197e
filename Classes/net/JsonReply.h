#pragma once

#include <string>
#include <vector>

struct json_object;

/// A read-only view of one JSON value inside a parsed reply. Members that are
/// missing, null or of the wrong kind read as 0 or "", so a short reply
/// changes nothing it does not name the way a long one would.
class JsonValue {
 public:
  explicit JsonValue(json_object* value = nullptr) : m_value(value) {}

  /// The member as an int (numbers and numeric texts), 0 when there is none.
  int getInt(const char* name) const;
  /// The member as a number, 0 when there is none.
  double getNumber(const char* name) const;
  /// The member as text (a number gives its decimal form), "" when there is none.
  std::string getText(const char* name) const;
  /// The elements of an array member; none when the member is missing or not an array.
  std::vector<JsonValue> getArray(const char* name) const;

 private:
  json_object* member(const char* name) const;

  json_object* m_value;  ///< owned by the JsonReply it came from
};

/// A server reply parsed with json-c; owns the parsed tree.
class JsonReply : public JsonValue {
 public:
  JsonReply() = default;
  ~JsonReply();
  JsonReply(const JsonReply&) = delete;
  JsonReply& operator=(const JsonReply&) = delete;

  /// Parses the whole text; false unless it is exactly one JSON object
  /// (whitespace around it allowed).
  bool parse(const std::string& text);

 private:
  json_object* m_root = nullptr;
};
