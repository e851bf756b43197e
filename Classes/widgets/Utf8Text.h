#pragma once

#include <string>

/// Character counts of UTF-8 text as the text field sees them: every byte
/// that is not a continuation byte (10xxxxxx) starts a character.
namespace utf8text {

int characterCount(const std::string& text);
/// The first `count` characters of `text` (all of it when shorter).
std::string firstCharacters(const std::string& text, int count);
/// One "*" per character.
std::string masked(const std::string& text);
/// Only the bytes 0 .. 9.
std::string digitsOnly(const std::string& text);

}  // namespace utf8text
