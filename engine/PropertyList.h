#pragma once

#include <map>
#include <string>
#include <vector>

namespace engine {

/// One value of an XML property list (the format sheet packers write).
struct PlistValue {
  enum class Type { String, Integer, Real, Boolean, Dict, Array, Other };

  Type type = Type::Other;
  std::string text;  ///< strings, and the digits of numbers
  bool boolean = false;
  std::map<std::string, PlistValue> dict;
  std::vector<PlistValue> array;

  const PlistValue* find(const std::string& key) const;
  /// The text of a string or number entry, `fallback` when absent.
  std::string stringFor(const std::string& key, const std::string& fallback = "") const;
  int intFor(const std::string& key, int fallback = 0) const;
  float floatFor(const std::string& key, float fallback = 0.0f) const;
  bool boolFor(const std::string& key, bool fallback = false) const;
};

/// Reads XML property lists. Damaged input gives false and a reason, never
/// more than the nesting limit of recursion.
class PropertyList {
 public:
  PropertyList() = delete;

  static bool parse(const std::string& xml, PlistValue& root, std::string& error);
  static bool parseFile(const std::string& path, PlistValue& root, std::string& error);

  /// "{x,y}" as two numbers; false when the text has fewer.
  static bool parsePoint(const std::string& text, float& x, float& y);
  /// "{{x,y},{w,h}}" as four numbers.
  static bool parseRect(const std::string& text, float& x, float& y, float& width, float& height);
};

}  // namespace engine
