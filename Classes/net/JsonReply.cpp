/*
 * Turns the text of a server reply into a json-c tree and reads typed members out of it. The
 * strict checks sit in parse, which exposes the tree only after the whole text has passed; the
 * getters look members up through member() and fall back to a default. A JsonReply is itself the
 * view of its root object. Views borrow their pointers, so none may be used after the reply is
 * destroyed or parsed again.
 */
#include "net/JsonReply.h"

#include <json.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "net/ReplyCheck.h"

namespace {

// An offset at the end of the text finds nothing and so passes, as for a reply that ends with its
// closing brace.
bool onlyWhitespaceFrom(const std::string& text, std::size_t offset) {
  return text.find_first_not_of(" \t\r\n", offset) == std::string::npos;
}

}  // namespace

json_object* JsonValue::member(const char* name) const {
  json_object* found = nullptr;
  // The view itself may be null, for instance for a null array element. A member that is JSON null
  // is found but comes back as a null pointer, so callers treat it like a missing one.
  if (m_value == nullptr || !json_object_is_type(m_value, json_type_object) ||
      !json_object_object_get_ex(m_value, name, &found)) {
    return nullptr;
  }
  return found;
}

int JsonValue::getInt(const char* name) const {
  json_object* value = member(name);
  if (value == nullptr) return 0;
  switch (json_object_get_type(value)) {
    case json_type_int:
    case json_type_double:
      // parse() let through only numbers within the int range.
      return json_object_get_int(value);
    case json_type_string: {
      const std::string text(json_object_get_string(value),
                             static_cast<std::size_t>(json_object_get_string_len(value)));
      // The longest int, "-2147483648", has 11 characters. The filter also keeps out the leading
      // blanks and plus sign that strtoll would accept.
      if (text.empty() || text.size() > 11 || text.find_first_not_of("-0123456789") != std::string::npos) {
        return 0;
      }
      char* end = nullptr;
      errno = 0;
      const long long number = std::strtoll(text.c_str(), &end, 10);
      // The filter lets "5-3" through, but strtoll stops at the second character, so the text is
      // not whole and gives 0.
      const bool whole = end == text.c_str() + text.size() && errno == 0;
      // Eleven digits fit a long long, so "99999999999" converts without overflow and is turned
      // into 0 here.
      return whole && number >= INT_MIN && number <= INT_MAX ? static_cast<int>(number) : 0;
    }
    default:
      return 0;
  }
}

double JsonValue::getNumber(const char* name) const {
  json_object* value = member(name);
  if (value == nullptr) return 0.0;
  switch (json_object_get_type(value)) {
    case json_type_int:
    case json_type_double:
      return json_object_get_double(value);
    case json_type_string: {
      const char* text = json_object_get_string(value);
      char* end = nullptr;
      const double number = std::strtod(text, &end);
      // An empty text leaves end at text, "12x" leaves a rest, and "1e999" becomes infinity; each
      // gives 0. Unlike getInt, leading blanks are accepted, because strtod skips them.
      const bool whole = end != text && *end == '\0' &&
                         end == text + json_object_get_string_len(value) && std::isfinite(number);
      return whole ? number : 0.0;
    }
    default:
      return 0.0;
  }
}

std::string JsonValue::getText(const char* name) const {
  json_object* value = member(name);
  if (value == nullptr) return std::string();
  switch (json_object_get_type(value)) {
    case json_type_string:
      return std::string(json_object_get_string(value), static_cast<std::size_t>(json_object_get_string_len(value)));
    case json_type_int:
    case json_type_double:
      return std::string(json_object_get_string(value));
    default:
      return std::string();
  }
}

std::vector<JsonValue> JsonValue::getArray(const char* name) const {
  std::vector<JsonValue> elements;
  json_object* array = member(name);
  if (array == nullptr || !json_object_is_type(array, json_type_array)) return elements;
  const std::size_t count = json_object_array_length(array);
  elements.reserve(count);
  // A null element becomes a view holding a null pointer, whose getters give their defaults.
  for (std::size_t i = 0; i < count; ++i) elements.emplace_back(json_object_array_get_idx(array, i));
  return elements;
}

JsonReply::~JsonReply() {
  if (m_root != nullptr) json_object_put(m_root);
}

bool JsonReply::parse(const std::string& text) {
  if (m_root != nullptr) {
    json_object_put(m_root);
    m_root = nullptr;
  }
  // The old tree is gone, so the inherited view must be cleared too, or the getters would read
  // released memory after a failed parse.
  JsonValue::operator=(JsonValue());
  m_error = "the reply is no JSON object";
  // json_tokener_parse_ex takes the length as an int.
  if (text.size() > static_cast<std::size_t>(INT_MAX)) return false;

  json_tokener* tokener = json_tokener_new();
  if (tokener == nullptr) return false;
  json_object* root = json_tokener_parse_ex(tokener, text.data(), static_cast<int>(text.size()));
  // A text cut off midway gives no root, and anything but whitespace after the object is refused.
  // The end position must be read before the tokener is freed.
  const bool complete = root != nullptr && json_tokener_get_error(tokener) == json_tokener_success &&
                        onlyWhitespaceFrom(text, json_tokener_get_parse_end(tokener));
  json_tokener_free(tokener);

  if (!complete || !json_object_is_type(root, json_type_object)) {
    if (root != nullptr) json_object_put(root);
    m_error = "the reply is no JSON object";
    return false;
  }
  if (const char* fault = replyFault(root)) {
    json_object_put(root);
    // The fault is a string literal, so it outlives the released tree.
    m_error = fault;
    return false;
  }
  m_error = "";
  // Ownership passes to the reply only here; the failure paths above release the root themselves.
  m_root = root;
  JsonValue::operator=(JsonValue(root));
  return true;
}
