/*
 * Turns one line of an input script into a typed command or an explanation of what is wrong with
 * it. The line is trimmed and split into words, the first word picks the branch, and the branch
 * checks its arguments before the result is returned. No value with an empty `error` means a blank
 * or comment line; no value with a message means a bad one.
 */
#include "engine/InputScriptLine.h"

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <vector>

namespace engine {
namespace {

constexpr double kLongestWait = 3600.0;
constexpr std::size_t kLongestShotName = 64;

std::vector<std::string> words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> found;
  for (std::string word; in >> word;) found.push_back(word);
  return found;
}

// `strtod` stops at the first character it can't use, so the end check rejects "12px", and
// `isfinite` rejects "inf" and "nan". `value` may be changed even on failure.
bool parseNumber(const std::string& text, double& value) {
  if (text.empty()) return false;
  char* end = nullptr;
  value = std::strtod(text.c_str(), &end);
  return end != nullptr && *end == '\0' && std::isfinite(value);
}

/// Node tags the screens use stay far below this.
constexpr double kLargestTag = 1e9;

bool wholeNumber(const std::string& text, int& value, double largest = 1000.0) {
  double parsed = 0.0;
  // Goes by value, not spelling: "3.0" and "1e3" pass, "2.5" doesn't. The bound also keeps the
  // cast within int, as even `kLargestTag` is below 2147483647.
  if (!parseNumber(text, parsed) || parsed != std::floor(parsed) || std::fabs(parsed) > largest) return false;
  value = static_cast<int>(parsed);
  return true;
}

/// A picture name stays a plain file name inside the screenshot folder.
bool plainName(const std::string& name) {
  // Slashes fail the character test below and a leading dot is refused here, so ".." can't climb
  // out of the folder.
  if (name.empty() || name.size() > kLongestShotName || name[0] == '.') return false;
  for (const char c : name) {
    const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                         c == '-' || c == '.';
    if (!allowed) return false;
  }
  return true;
}

std::string trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return std::string();
  const std::size_t last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

}  // namespace

std::optional<InputScriptLine> InputScriptLine::parse(const std::string& line, int lineNumber, std::string& error) {
  error.clear();
  const std::string written = trimmed(line);
  if (written.empty() || written[0] == '#') return std::nullopt;
  const std::vector<std::string> parts = words(written);
  InputScriptLine parsed;
  parsed.number = lineNumber;
  parsed.source = written;
  const std::string& verb = parts[0];
  auto fail = [&](const std::string& why) -> std::optional<InputScriptLine> {
    error = "line " + std::to_string(lineNumber) + " \"" + written + "\": " + why;
    return std::nullopt;
  };
  if (verb == "tap" || verb == "cell") {
    parsed.kind = verb == "tap" ? Kind::Tap : Kind::Cell;
    if (parts.size() != 3) return fail(verb + " wants two numbers, X and Y");
    if (parsed.kind == Kind::Tap) {
      double x = 0.0, y = 0.0;
      if (!parseNumber(parts[1], x) || !parseNumber(parts[2], y)) return fail("X and Y must be numbers");
      parsed.x = static_cast<float>(x);
      parsed.y = static_cast<float>(y);
    } else {
      // Cells go through ints first, so fractions are refused where a tap takes them; each number
      // must lie within -1000 to 1000.
      int x = 0, y = 0;
      if (!wholeNumber(parts[1], x) || !wholeNumber(parts[2], y)) return fail("a cell is two whole numbers");
      parsed.x = static_cast<float>(x);
      parsed.y = static_cast<float>(y);
    }
  } else if (verb == "press") {
    parsed.kind = Kind::Press;
    // The wider limit replaces the default of 1000, so a tag such as 5000 is accepted.
    if (parts.size() != 2 || !wholeNumber(parts[1], parsed.tag, kLargestTag)) return fail("press wants a button's tag");
  } else if (verb == "close") {
    if (parts.size() != 1) return fail("close takes nothing after it");
    parsed.kind = Kind::Close;
  } else if (verb == "key") {
    if (parts.size() != 2 || parts[1] != "back") return fail("the one key is \"key back\"");
    parsed.kind = Kind::KeyBack;
  } else if (verb == "text") {
    parsed.kind = Kind::Text;
    // Cut from the whole line rather than from `parts`, so inner spacing survives: "text  a  b"
    // types "a  b".
    parsed.text = trimmed(written.substr(4));
    if (parsed.text.empty()) return fail("text wants something to type");
  } else if (verb == "wait") {
    parsed.kind = Kind::Wait;
    if (parts.size() != 2 || !parseNumber(parts[1], parsed.seconds) || parsed.seconds < 0.0 ||
        parsed.seconds > kLongestWait) {
      return fail("wait wants seconds, 0 to 3600");
    }
  } else if (verb == "shot") {
    parsed.kind = Kind::Shot;
    if (parts.size() != 2 || !plainName(parts[1])) {
      return fail("shot wants a plain name (letters, digits, '_', '-', '.'; up to 64)");
    }
    parsed.text = parts[1];
  } else {
    return fail("unknown command \"" + verb + "\" (tap, cell, press, close, key back, text, wait, shot)");
  }
  return parsed;
}

}  // namespace engine
