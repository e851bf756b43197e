#pragma once

#include <cstddef>

#include "data/KobIniFile.h"

namespace kob {

/// Number of 10xxxxxx bytes the lead byte `lead` asks for in a data file; -1
/// for a byte that cannot start a character (engine::utf8FollowingBytes, for
/// the data checker).
int iniUtf8ContinuationCount(unsigned char lead);

/// Parses a whole file (byte order mark first, then text that passes
/// engine::isUtf8Shaped) into `sections`, which must be empty; false when the
/// file is rejected, `sections` then being unspecified. Reads only the `size`
/// bytes at `data`.
bool parseIniBytes(const unsigned char* data, std::size_t size, KobIniFile::Sections& sections);

}  // namespace kob
