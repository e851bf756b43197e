#pragma once

#include <string>

namespace engine {

/// Appends the UTF-8 bytes of one code point (at most 0x10FFFF; the caller
/// decides what to do with anything else).
void appendUtf8(std::string& out, char32_t code);

}  // namespace engine
