/*
 * Walks a parsed reply depth first and stops at the first fault. valueFault recurses through
 * arrays and objects down to texts and numbers; replyFault starts it at the root and then checks
 * the top-level "status". JsonReply::parse runs this before it exposes the tree, so
 * JsonReply::getInt can convert numbers without a range check.
 */
#include "net/ReplyCheck.h"

#include <json.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/base/Utf8.h"

namespace {

// Moves on by the byte length decodeUtf8 reports, where 0 counts as malformed. An empty text
// passes.
bool isSoundText(const char* data, std::size_t size) {
  const std::string text(data, size);
  std::size_t at = 0;
  while (at < text.size()) {
    char32_t code = 0;
    const std::size_t length = engine::decodeUtf8(text, at, code);
    if (length == 0 || code == 0) return false;
    at += length;
  }
  return true;
}

const char* valueFault(json_object* value) {
  switch (json_object_get_type(value)) {
    case json_type_string:
      return isSoundText(json_object_get_string(value), static_cast<std::size_t>(json_object_get_string_len(value)))
                 ? nullptr
                 : "a text is not UTF-8 or holds a zero byte";
    case json_type_int: {
      // Past the int64 range json-c keeps the value apart and answers the
      // nearest int64, which is out of range as well.
      const int64_t number = json_object_get_int64(value);
      // 2147483648, one above INT_MAX, fails the whole reply even in a member that no call reads.
      return number >= INT_MIN && number <= INT_MAX ? nullptr : "a number is out of the int range";
    }
    case json_type_double: {
      const double number = json_object_get_double(value);
      // The bound applies before any fraction is cut off, so 2147483647.5 is refused.
      return std::isfinite(number) && number >= INT_MIN && number <= INT_MAX ? nullptr
                                                                            : "a number is out of the int range";
    }
    case json_type_array: {
      const std::size_t count = json_object_array_length(value);
      for (std::size_t i = 0; i < count; ++i) {
        if (const char* fault = valueFault(json_object_array_get_idx(value, i))) return fault;
      }
      return nullptr;
    }
    case json_type_object: {
      json_object_object_foreach(value, name, member) {
        if (!isSoundText(name, std::char_traits<char>::length(name))) {
          return "a member name is not UTF-8";
        }
        if (const char* fault = valueFault(member)) return fault;
      }
      return nullptr;
    }
    // json-c represents JSON null as a null pointer and reports its type as json_type_null, so
    // null members and elements end here.
    default:
      return nullptr;  // null and booleans
  }
}

}  // namespace

const char* replyFault(json_object* root) {
  if (const char* fault = valueFault(root)) return fault;
  json_object* status = nullptr;
  // A missing status passes and later reads as 0, but a null or the text "0" is refused.
  if (json_object_object_get_ex(root, "status", &status) && !json_object_is_type(status, json_type_int)) {
    return "the status is no integer";
  }
  return nullptr;
}
