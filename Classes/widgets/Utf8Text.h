#pragma once

#include <string>

/// What the text field shows and keeps of typed text. Characters are counted
/// as engine/base/Utf8.h counts them: every byte that is not a continuation
/// byte (10xxxxxx).
namespace utf8text {

/// One "*" per character.
std::string masked(const std::string& text);
/// Only the bytes 0 .. 9.
std::string digitsOnly(const std::string& text);

}  // namespace utf8text
