#pragma once

#include <map>
#include <string>

#include "social/Person.h"

/// The text of a plain form body. Every value is percent-encoded, so no
/// value can add or change a field whatever it holds.
class FormText {
 public:
  /// Every byte but ASCII letters, digits and "-._~" as %XX.
  static std::string percentEncode(const std::string& text);
  /// name=value pairs in name order, joined by "&", both percent-encoded.
  static std::string body(const std::map<std::string, std::string>& fields);
  /// The friend filter's "other_ids": each uid percent-encoded on its own,
  /// then joined by ",", so a uid holding "," stays one id.
  static std::string friendIds(const PersonList& friends);
};
