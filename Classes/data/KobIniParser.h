#pragma once

#include <cstddef>

#include "data/KobIniFile.h"

namespace kob {

/// Number of 10xxxxxx bytes the lead byte `lead` asks for in a data file; -1
/// for a byte that cannot start a character.
int iniUtf8ContinuationCount(unsigned char lead);

/// True when `size` bytes at `data` are UTF-8 as the data files use it: lead
/// bytes 0x00..0x7F, 0xC0..0xDF, 0xE0..0xEF and 0xF0..0xF7 followed by their
/// 10xxxxxx bytes. A sequence cut off by the end of the data is accepted.
bool isIniUtf8(const unsigned char* data, std::size_t size);

/// Parses a whole file (byte order mark first) into `sections`, which must be
/// empty; false when the file is rejected, `sections` then being unspecified.
/// Reads only the `size` bytes at `data`.
bool parseIniBytes(const unsigned char* data, std::size_t size, KobIniFile::Sections& sections);

}  // namespace kob
