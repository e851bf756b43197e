#pragma once

#include <string>
#include <vector>

/// Small string helpers of the record formats and the data readers. Case
/// handling is ASCII only: the texts are UTF-8 and other bytes stay as they are.
class StringUtil {
 public:
  StringUtil() = delete;

  /// Splits `text` at each `delimiter`; an empty text gives no fields, and
  /// "0|1|" at "|" gives "0", "1", "".
  static std::vector<std::string> hKillString(const std::string& delimiter, const std::string& text);

  /// Splits `text` at each `delimiter`; an empty text gives one empty field.
  static std::vector<std::string> split(const std::string& text, const std::string& delimiter);
  /// At most the first `count` fields; the last ends at its delimiter like the others.
  static std::vector<std::string> split(const std::string& text, const std::string& delimiter,
                                        unsigned count);

  /// Removes any of `chars` from the left and/or right end of `s`.
  static void trim(std::string& s, const std::string& chars = " \t\r\n", bool left = true,
                   bool right = true);
  static void trimList(std::vector<std::string>& list, const std::string& chars = " \t\r\n",
                       bool left = true, bool right = true);

  static void toUpperCase(std::string& s);
  static void tolowerCase(std::string& s);

  /// Backslashes become "/"; a path without any "." is taken for a folder and
  /// gets a trailing "/".
  static std::string normPath(const std::string& s);

  /// `dir` is the normalised path up to and including its last "/", `file` the
  /// rest; `file` is the whole of `full` when there is no "/" or nothing after it.
  static void splitPath(const std::string& full, std::string& dir, std::string& file);
  /// Splits a file name at its last "."; without one, `ext` is empty.
  static void splitFile(const std::string& full, std::string& base, std::string& ext);
  static void splitPath(const std::string& full, std::string& dir, std::string& base, std::string& ext);

  static bool findFront(const std::string& prefix, const std::string& text, bool ignoreCase = false);
  static bool findLast(const std::string& suffix, const std::string& text, bool ignoreCase = false);
  static bool find(const std::string& part, const std::string& text, bool ignoreCase = false);
};
