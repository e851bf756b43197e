/*
 * Splits, trims, compares and changes the case of texts byte by byte, and takes paths apart. The
 * splitting functions all end in the one with a field count, and the three-part path split first
 * cuts at the last slash, then cuts the remaining name at its last dot.
 */
#include "data/StringUtil.h"

#include <algorithm>
#include <limits>

namespace {

char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
char upperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool sameIgnoringCase(char a, char b) { return lowerAscii(a) == lowerAscii(b); }

// The caller must make sure that `part` fits into `text` from `at` on, since the case-blind branch
// reads that many characters unchecked.
bool equalAt(const std::string& text, std::size_t at, const std::string& part, bool ignoreCase) {
  if (ignoreCase) {
    return std::equal(part.begin(), part.end(), text.begin() + static_cast<std::ptrdiff_t>(at),
                      sameIgnoringCase);
  }
  return text.compare(at, part.size(), part) == 0;
}

}  // namespace

std::vector<std::string> StringUtil::hKillString(const std::string& delimiter, const std::string& text) {
  if (text.empty()) return {};
  return split(text, delimiter);
}

std::vector<std::string> StringUtil::split(const std::string& text, const std::string& delimiter) {
  return split(text, delimiter, std::numeric_limits<unsigned>::max());
}

std::vector<std::string> StringUtil::split(const std::string& text, const std::string& delimiter,
                                           unsigned count) {
  std::vector<std::string> fields;
  if (count == 0) return fields;
  // An empty delimiter occurs everywhere; taking the text as one field is the
  // only answer that ends.
  if (delimiter.empty()) {
    fields.push_back(text);
    return fields;
  }
  std::size_t start = 0;
  // With "a,b,c" and a count of 2 this gives "a" and "b" and drops the rest. A delimiter at the
  // very end leaves `start` at the text's size, which still yields a last empty field.
  while (fields.size() < count) {
    const std::size_t next = text.find(delimiter, start);
    if (next == std::string::npos) {
      fields.push_back(text.substr(start));
      break;
    }
    fields.push_back(text.substr(start, next - start));
    start = next + delimiter.size();
  }
  return fields;
}

void StringUtil::trim(std::string& s, const std::string& chars, bool left, bool right) {
  // When `s` holds nothing but `chars`, the search gives npos, and adding 1 wraps it to 0, so the
  // whole text is erased.
  if (right) s.erase(s.find_last_not_of(chars) + 1);
  if (left) s.erase(0, std::min(s.find_first_not_of(chars), s.size()));
}

void StringUtil::trimList(std::vector<std::string>& list, const std::string& chars, bool left, bool right) {
  for (std::string& s : list) trim(s, chars, left, right);
}

void StringUtil::toUpperCase(std::string& s) { std::transform(s.begin(), s.end(), s.begin(), upperAscii); }

void StringUtil::tolowerCase(std::string& s) { std::transform(s.begin(), s.end(), s.begin(), lowerAscii); }

std::string StringUtil::normPath(const std::string& s) {
  std::string path = s;
  std::replace(path.begin(), path.end(), '\\', '/');
  // A "." anywhere counts, even in a folder name: "a.b/c" gets no slash, while "a/b" becomes
  // "a/b/".
  if (path.find('.') == std::string::npos) path += '/';
  return path;
}

void StringUtil::splitPath(const std::string& full, std::string& dir, std::string& file) {
  const std::string path = normPath(full);
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) {
    dir.clear();
    file = full;
    return;
  }
  dir = path.substr(0, slash + 1);
  file = path.substr(slash + 1);
  // For "res/img" the normalised path is "res/img/", so `dir` takes all of it and `file` falls
  // back to "res/img".
  if (file.empty()) file = full;
}

void StringUtil::splitFile(const std::string& full, std::string& base, std::string& ext) {
  const std::size_t dot = full.rfind('.');
  if (dot == std::string::npos) {
    base = full;
    ext.clear();
    return;
  }
  base = full.substr(0, dot);
  ext = full.substr(dot + 1);
}

void StringUtil::splitPath(const std::string& full, std::string& dir, std::string& base, std::string& ext) {
  std::string file;
  // "img\a.png" gives the folder "img/" and the file "a.png", which is then cut into "a" and
  // "png".
  splitPath(full, dir, file);
  splitFile(file, base, ext);
}

bool StringUtil::findFront(const std::string& prefix, const std::string& text, bool ignoreCase) {
  // The size test must come first, as it is what keeps the comparison inside `text`.
  return prefix.size() <= text.size() && equalAt(text, 0, prefix, ignoreCase);
}

bool StringUtil::findLast(const std::string& suffix, const std::string& text, bool ignoreCase) {
  return suffix.size() <= text.size() && equalAt(text, text.size() - suffix.size(), suffix, ignoreCase);
}

bool StringUtil::find(const std::string& part, const std::string& text, bool ignoreCase) {
  if (part.size() > text.size()) return false;
  // An empty `part` matches on the first pass, even in an empty text.
  for (std::size_t at = 0; at + part.size() <= text.size(); ++at) {
    if (equalAt(text, at, part, ignoreCase)) return true;
  }
  return false;
}
