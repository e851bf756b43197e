/*
 * Turns the text of an XML property list into a tree of PlistValue and reads typed values, points
 * and rectangles from text. Reader goes through the text from front to back with one position,
 * m_at: nextTag() leaves it just behind a tag, and readValue() is handed a tag already read,
 * consumes the rest of that element and calls itself for the entries of a dict or array.
 * Attributes are dropped and loose text between tags is skipped. The first reason for a failure is
 * kept while false travels back up to parse().
 */
#include "engine/PropertyList.h"

#include <cstdlib>

#include "engine/base/FileUtils.h"
#include "engine/base/Utf8.h"

namespace engine {
namespace {

// Bounds the recursion of readValue(), so deep nesting ends in an error instead of exhausting the
// stack. The root is at depth 0; depth 64 is still read and 65 is refused.
constexpr int kMaxDepth = 64;

class Reader {
 public:
  explicit Reader(const std::string& xml) : m_xml(xml) {}

  // Closing tags ahead of the root are passed over, and the first opening tag other than plist is
  // taken as the root value. Reading stops when that value is complete; what follows it, </plist>
  // included, is not examined.
  bool readDocument(PlistValue& root, std::string& error) {
    std::string tag;
    bool closing = false, empty = false;
    // Find <plist> (or a bare value) after the prolog.
    while (nextTag(tag, closing, empty)) {
      if (tag == "plist" && !closing) {
        // <plist/> holds no value, so it ends in the same error as text without tags.
        if (empty) break;
        if (!nextTag(tag, closing, empty)) break;
        return readValue(tag, closing, empty, root, 0, error);
      }
      if (!closing) return readValue(tag, closing, empty, root, 0, error);
    }
    error = m_error.empty() ? "no property list found" : m_error;
    return false;
  }

 private:
  void skipSpace() {
    while (m_at < m_xml.size() && (m_xml[m_at] == ' ' || m_xml[m_at] == '\t' || m_xml[m_at] == '\r' ||
                                   m_xml[m_at] == '\n')) {
      ++m_at;
    }
  }

  /// The next element tag, skipping text, the prolog, comments and doctype.
  bool nextTag(std::string& name, bool& closing, bool& empty) {
    while (true) {
      const std::size_t open = m_xml.find('<', m_at);
      if (open == std::string::npos) return false;
      m_at = open;
      // Tested before "<!", because a comment may contain '>', which would end a declaration
      // early.
      if (m_xml.compare(m_at, 4, "<!--") == 0) {
        const std::size_t end = m_xml.find("-->", m_at + 4);
        if (end == std::string::npos) return fail("unterminated comment");
        m_at = end + 3;
        continue;
      }
      if (m_xml.compare(m_at, 2, "<?") == 0 || m_xml.compare(m_at, 2, "<!") == 0) {
        const std::size_t end = m_xml.find('>', m_at);
        if (end == std::string::npos) return fail("unterminated declaration");
        m_at = end + 1;
        continue;
      }
      const std::size_t close = m_xml.find('>', m_at);
      if (close == std::string::npos) return fail("unterminated tag");
      std::string inside = m_xml.substr(m_at + 1, close - m_at - 1);
      m_at = close + 1;
      closing = !inside.empty() && inside[0] == '/';
      if (closing) inside.erase(0, 1);
      // The slash goes before the name is cut, so both <true/> and <true /> give "true" with
      // `empty` set.
      empty = !inside.empty() && inside.back() == '/';
      if (empty) inside.pop_back();
      // Cuts off attributes: `plist version="1.0"` becomes "plist". Without a space the search
      // gives npos and substr() takes the whole name.
      const std::size_t space = inside.find_first_of(" \t\r\n");
      name = inside.substr(0, space);
      return true;
    }
  }

  // Returns false so that a caller can record the reason and give up in one statement.
  bool fail(const std::string& reason) {
    if (m_error.empty()) m_error = reason;
    return false;
  }

  /// Text up to the closing tag of `name`, entities decoded.
  bool readText(const std::string& name, std::string& text) {
    // Expects m_at just behind the opening tag. Everything up to the literal closing tag is taken
    // as text.
    const std::string closing = "</" + name + ">";
    const std::size_t end = m_xml.find(closing, m_at);
    if (end == std::string::npos) return fail("missing " + closing);
    text = decode(m_xml.substr(m_at, end - m_at));
    m_at = end + closing.size();
    return true;
  }

  static std::string decode(const std::string& raw) {
    std::string out;
    out.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
      if (raw[i] != '&') {
        out += raw[i];
        continue;
      }
      const std::size_t semi = raw.find(';', i);
      // An ampersand without a semicolon in the next 10 characters is plain text, so "a & b" comes
      // through unchanged. A reference as long as &#x10FFFF; still fits, its semicolon being 9
      // places on.
      if (semi == std::string::npos || semi - i > 10) {
        out += raw[i];
        continue;
      }
      const std::string entity = raw.substr(i + 1, semi - i - 1);
      if (entity == "amp") out += '&';
      else if (entity == "lt") out += '<';
      else if (entity == "gt") out += '>';
      else if (entity == "quot") out += '"';
      else if (entity == "apos") out += '\'';
      else if (!entity.empty() && entity[0] == '#') {
        // The offsets skip "#x" or "#": &#x41; and &#65; both give 65.
        const long code = entity.size() > 1 && (entity[1] == 'x' || entity[1] == 'X')
                              ? std::strtol(entity.c_str() + 2, nullptr, 16)
                              : std::strtol(entity.c_str() + 1, nullptr, 10);
        appendCodePoint(out, code);
      } else {
        // An unknown entity is kept as written.
        out += raw.substr(i, semi - i + 1);
      }
      // Moves to the semicolon; the loop's own step then passes it.
      i = semi;
    }
    return out;
  }

  static void appendCodePoint(std::string& out, long code) {
    // strtol gives 0 when it finds no digits, so a reference such as &#; adds nothing, like a code
    // beyond the Unicode range.
    if (code <= 0 || code > 0x10FFFF) return;
    engine::appendUtf8(out, static_cast<char32_t>(code));
  }

  // On failure `value` keeps the entries read so far, so callers must go by the result and not by
  // what the tree holds.
  bool readValue(const std::string& tag, bool closing, bool empty, PlistValue& value, int depth,
                 std::string& error) {
    if (depth > kMaxDepth) return report(error, "nested too deeply");
    if (closing) return report(error, "unexpected </" + tag + ">");
    if (tag == "true" || tag == "false") {
      value.type = PlistValue::Type::Boolean;
      value.boolean = tag == "true";
      // <true></true> needs its closing tag consumed too, or the enclosing dict or array would
      // meet it as its next tag.
      if (!empty) {
        std::string ignored;
        if (!readText(tag, ignored)) return report(error, m_error);
      }
      return true;
    }
    if (tag == "string" || tag == "integer" || tag == "real" || tag == "data" || tag == "date") {
      // Numbers are not checked here: their text is converted only when intFor() or floatFor()
      // asks for it.
      value.type = tag == "string"    ? PlistValue::Type::String
                   : tag == "integer" ? PlistValue::Type::Integer
                   : tag == "real"    ? PlistValue::Type::Real
                                      : PlistValue::Type::Other;
      if (empty) return true;
      if (!readText(tag, value.text)) return report(error, m_error);
      return true;
    }
    if (tag == "dict") {
      value.type = PlistValue::Type::Dict;
      if (empty) return true;
      std::string name;
      bool isClosing = false, isEmpty = false;
      while (true) {
        // An empty m_error means that the text ran out between tags, not within one.
        if (!nextTag(name, isClosing, isEmpty)) return report(error, m_error.empty() ? "missing </dict>" : m_error);
        if (isClosing && name == "dict") return true;
        if (name != "key" || isClosing) return report(error, "a dict entry without its <key>");
        std::string key;
        if (!isEmpty && !readText("key", key)) return report(error, m_error);
        if (!nextTag(name, isClosing, isEmpty)) return report(error, "a <key> without its value");
        PlistValue entry;
        // A </dict> straight after a key arrives with isClosing set, and readValue() refuses it.
        if (!readValue(name, isClosing, isEmpty, entry, depth + 1, error)) return false;
        // When a key is repeated, its last value stays.
        value.dict[key] = std::move(entry);
      }
    }
    if (tag == "array") {
      value.type = PlistValue::Type::Array;
      if (empty) return true;
      std::string name;
      bool isClosing = false, isEmpty = false;
      while (true) {
        if (!nextTag(name, isClosing, isEmpty)) return report(error, m_error.empty() ? "missing </array>" : m_error);
        if (isClosing && name == "array") return true;
        PlistValue entry;
        // A closing tag other than </array> is refused in here, so wrongly nested elements end the
        // parse.
        if (!readValue(name, isClosing, isEmpty, entry, depth + 1, error)) return false;
        value.array.push_back(std::move(entry));
      }
    }
    return report(error, "unknown element <" + tag + ">");
  }

  // Relies on parse() having cleared `error`, since a reason already there is kept.
  static bool report(std::string& error, const std::string& reason) {
    if (error.empty()) error = reason;
    return false;
  }

  // A reference, so the text must outlive the reader, as it does in parse().
  const std::string& m_xml;
  std::size_t m_at = 0;
  std::string m_error;
};

/// Every number in `text`, in order.
std::vector<float> numbersIn(const std::string& text) {
  std::vector<float> numbers;
  const char* at = text.c_str();
  while (*at) {
    if ((*at >= '0' && *at <= '9') || *at == '-' || *at == '+' || *at == '.') {
      char* end = nullptr;
      const float value = std::strtof(at, &end);
      // A lone sign or dot converts nothing and leaves `end` at the start; it is then stepped over
      // like other text. "{{2,-3},{64,32}}" gives 2, -3, 64 and 32.
      if (end != at) {
        numbers.push_back(value);
        at = end;
        continue;
      }
    }
    ++at;
  }
  return numbers;
}

}  // namespace

// The pointer leads into this value's own dict and is good only while that entry exists. On a
// parsed value that is not a dict the map is empty, so the result is null.
const PlistValue* PlistValue::find(const std::string& key) const {
  auto found = dict.find(key);
  return found == dict.end() ? nullptr : &found->second;
}

std::string PlistValue::stringFor(const std::string& key, const std::string& fallback) const {
  const PlistValue* value = find(key);
  return value && value->type != Type::Dict && value->type != Type::Array ? value->text : fallback;
}

int PlistValue::intFor(const std::string& key, int fallback) const {
  const PlistValue* value = find(key);
  // Parsed booleans, dicts and arrays have no text either and give the fallback. Text that does
  // not start with a number gives 0, and "12.7" gives 12.
  if (!value || value->text.empty()) return fallback;
  return static_cast<int>(std::strtol(value->text.c_str(), nullptr, 10));
}

float PlistValue::floatFor(const std::string& key, float fallback) const {
  const PlistValue* value = find(key);
  if (!value || value->text.empty()) return fallback;
  return std::strtof(value->text.c_str(), nullptr);
}

bool PlistValue::boolFor(const std::string& key, bool fallback) const {
  const PlistValue* value = find(key);
  if (!value) return fallback;
  if (value->type == Type::Boolean) return value->boolean;
  // Other types go by their text: anything but "true" or "1" is false, and the fallback is used
  // only for an absent key.
  return value->text == "true" || value->text == "1";
}

bool PropertyList::parse(const std::string& xml, PlistValue& root, std::string& error) {
  root = PlistValue();
  error.clear();
  Reader reader(xml);
  return reader.readDocument(root, error);
}

bool PropertyList::parseFile(const std::string& path, PlistValue& root, std::string& error) {
  std::vector<unsigned char> bytes;
  // An unreadable file leaves `root` as it was, while parse() resets it before reading.
  if (!FileUtils::getFileData(path, bytes)) {
    error = "cannot read the file";
    return false;
  }
  return parse(std::string(bytes.begin(), bytes.end()), root, error);
}

bool PropertyList::parsePoint(const std::string& text, float& x, float& y) {
  const std::vector<float> numbers = numbersIn(text);
  // The outputs are written only on success, so a caller can set defaults beforehand. Further
  // numbers are ignored.
  if (numbers.size() < 2) return false;
  x = numbers[0];
  y = numbers[1];
  return true;
}

bool PropertyList::parseRect(const std::string& text, float& x, float& y, float& width, float& height) {
  const std::vector<float> numbers = numbersIn(text);
  if (numbers.size() < 4) return false;
  x = numbers[0];
  y = numbers[1];
  width = numbers[2];
  height = numbers[3];
  return true;
}

}  // namespace engine
