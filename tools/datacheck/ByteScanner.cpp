#include "ByteScanner.h"

#include <cstdio>
#include <map>
#include <set>

#include "engine/base/Utf8.h"

namespace datacheck {
namespace {

const std::string kByteOrderMark = "\xEF\xBB\xBF";

std::string hexByte(unsigned char byte) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%02X", byte);
  return text;
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

/// One line of the file without its line end.
struct Line {
  int number = 0;
  std::string text;
};

/// Walks the lines of one file and keeps what the grammar needs across them.
class LineScanner {
 public:
  LineScanner(const std::string& file, Report& report) : m_file(file), m_report(report) {}

  void scan(const Line& line) {
    std::string text = line.text;
    if (!text.empty() && isBlank(text.front())) {
      if (!m_seenSection) {
        error(line, "whitespace before the first section header: the game rejects the file");
        return;
      }
      error(line, text.front() == '\t' ? "leading tab: the reader keeps it in the key"
                                       : "leading space: every line starts at the first column");
      text.erase(0, text.find_first_not_of(" \t"));
      if (text.empty()) return;
    }
    if (text.empty() || text.front() == ';') return;
    if (!m_seenSection && text.front() != '[') {
      error(line, "text before the first section header: the game rejects the file");
      return;
    }
    if (text.front() == '[') {
      scanSectionHeader(line, text);
    } else {
      scanKeyLine(line, text);
    }
  }

 private:
  void scanSectionHeader(const Line& line, const std::string& text) {
    const std::size_t close = text.find(']');
    if (close == std::string::npos) {
      error(line, "section header without ']': the reader takes the following lines into the name");
      return;
    }
    const std::string name = text.substr(1, close - 1);
    if (close + 1 < text.size()) {
      error(line, "text after ']' of [" + name + "]: the reader starts a key with it");
    }
    if (name.empty()) error(line, "empty section name");
    if (!name.empty() && (isBlank(name.front()) || isBlank(name.back()))) {
      error(line, "space in the section name [" + name + "] is kept as part of the name");
    }
    m_seenSection = true;
    m_section = name;
    m_keyLines.clear();
    const auto earlier = m_sectionLines.find(name);
    if (earlier != m_sectionLines.end()) {
      error(line, "section [" + name + "] repeated (first at line " + std::to_string(earlier->second) +
                      "): the reader keeps only the last one");
    } else {
      m_sectionLines[name] = line.number;
    }
  }

  void scanKeyLine(const Line& line, const std::string& text) {
    const std::size_t equals = text.find('=');
    if (equals == std::string::npos) {
      error(line, "no '=' in the line: the reader runs the key on into the next line");
      return;
    }
    const std::string key = text.substr(0, equals);
    const std::string value = text.substr(equals + 1);
    if (key.empty()) {
      error(line, "empty key before '='");
    } else if (isBlank(key.back())) {
      error(line, "space before '=' is kept in the key \"" + key + "\"");
    }
    // A trailing space is left alone: texts that the game joins with others
    // end in one on purpose, and a number with one fails its content check.
    if (!value.empty() && isBlank(value.front())) {
      error(line, "space after '=' is kept in the value of " + key);
    }
    const auto earlier = m_keyLines.find(key);
    if (earlier != m_keyLines.end()) {
      error(line, "key " + key + " repeated in [" + m_section + "] (first at line " +
                      std::to_string(earlier->second) + "): the reader keeps the last value");
    } else {
      m_keyLines[key] = line.number;
    }
  }

  void error(const Line& line, const std::string& message) { m_report.lineError(m_file, line.number, message); }

  const std::string& m_file;
  Report& m_report;
  bool m_seenSection = false;
  std::string m_section;
  std::map<std::string, int> m_sectionLines;  ///< section name -> line of its first header
  std::map<std::string, int> m_keyLines;  ///< key of the current section -> line of its first use
};

/// Reports the first byte of a line that breaks the reader's UTF-8 rule.
/// `endsFile` tells that the line is cut by the end of the data rather than by
/// a line end.
void checkUtf8(const std::string& file, const Line& line, bool endsFile, Report& report) {
  const std::string& text = line.text;
  std::size_t at = 0;
  while (at < text.size()) {
    const unsigned char lead = static_cast<unsigned char>(text[at]);
    const int following = engine::utf8FollowingBytes(lead);
    bool bad = following < 0;
    std::size_t badAt = at;
    for (int i = 1; !bad && i <= following; ++i) {
      // A sequence cut by the line end is as bad as a wrong byte: the CR or LF
      // that ends the line is not a 10xxxxxx byte either.
      if (at + i >= text.size() || !engine::isUtf8Continuation(static_cast<unsigned char>(text[at + i]))) {
        bad = true;
        badAt = at + i;
      }
    }
    if (bad && badAt >= text.size() && endsFile) {
      report.lineError(file, line.number, "the last character is cut off by the end of the file");
      return;
    }
    if (bad) {
      const std::string what = badAt < text.size() ? "byte " + hexByte(static_cast<unsigned char>(text[badAt]))
                                                   : "the line end";
      report.lineError(file, line.number,
                       what + " at column " + std::to_string(badAt + 1) +
                           " is not valid UTF-8: the game rejects the file");
      return;
    }
    at += static_cast<std::size_t>(following) + 1;
  }
}

}  // namespace

void scanBytes(const std::string& file, const std::string& bytes, Report& report) {
  std::size_t at = 0;
  if (bytes.compare(0, kByteOrderMark.size(), kByteOrderMark) == 0) {
    at = kByteOrderMark.size();
  } else {
    report.lineError(file, 1, "no UTF-8 byte order mark (EF BB BF) at the start: the game rejects the file");
  }

  LineScanner scanner(file, report);
  Line line;
  line.number = 1;
  while (at < bytes.size()) {
    const std::size_t end = bytes.find_first_of("\r\n", at);
    if (end == std::string::npos) {
      line.text = bytes.substr(at);
      checkUtf8(file, line, true, report);
      report.lineError(file, line.number, "the last line is not ended by CR LF");
      scanner.scan(line);
      break;
    }
    line.text = bytes.substr(at, end - at);
    checkUtf8(file, line, false, report);
    if (bytes[end] == '\n') {
      report.lineError(file, line.number, "line ended by a bare LF instead of CR LF");
      at = end + 1;
    } else if (end + 1 < bytes.size() && bytes[end + 1] == '\n') {
      at = end + 2;
    } else {
      report.lineError(file, line.number, "CR not followed by LF: the reader drops the byte after it");
      at = end + 1;
    }
    scanner.scan(line);
    ++line.number;
  }
}

}  // namespace datacheck
