#pragma once

#include <string>
#include <vector>

struct json_object;

/// A read-only view of one JSON value inside a parsed reply. Members that are
/// missing, null or of the wrong kind (an object, an array or a boolean where
/// a number or a text belongs) read as 0 or "", so a short reply changes
/// nothing it does not name the way a long one would.
class JsonValue {
 public:
  explicit JsonValue(json_object* value = nullptr) : m_value(value) {}

  /// The member as an int: a number (a fraction cut off), or a text that is
  /// a decimal integer within the int range; else 0.
  int getInt(const char* name) const;
  /// The member as a number: a number, or a text that is a finite number; else 0.
  double getNumber(const char* name) const;
  /// The member as text: a text, or the decimal form of a number; else "".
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
  /// (whitespace around it allowed) that passes replyFault (ReplyCheck.h).
  bool parse(const std::string& text);

  /// Why the last parse failed, in words fit for the log; "" after a success.
  const char* error() const { return m_error; }

 private:
  json_object* m_root = nullptr;
  const char* m_error = "";
};
