#pragma once

#include <string>

#include "social/Person.h"

/// Reads a platform user from the Java side's JSON text ("uid", "name",
/// "face"). The text comes from outside the game, so it is checked before
/// anything keeps it: it must be a JSON object with a uid; each field is text
/// or a number, valid UTF-8, without control characters or the '|' the
/// player's records use as their separator, and of a sane length.
class PlatformPersonText {
 public:
  static constexpr std::size_t kMaxNameBytes = 256;
  static constexpr std::size_t kMaxFaceBytes = 2048;

  /// false, with the reason in `why`, when the text is no acceptable user.
  static bool parse(const char* text, Person& person, std::string& why);
};
