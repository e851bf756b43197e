#pragma once

#include <cstddef>
#include <string>

#include "data/KobIniFile.h"

namespace kob {

/// Parses a whole file (byte order mark first, then text that passes
/// engine::isUtf8Shaped) into `sections`, which must be empty; false when the
/// file is rejected, `sections` then being unspecified, and `rejection` (when
/// given) saying why. Reads only the `size` bytes at `data`.
bool parseIniBytes(const unsigned char* data, std::size_t size, KobIniFile::Sections& sections,
                   std::string* rejection = nullptr);

}  // namespace kob
