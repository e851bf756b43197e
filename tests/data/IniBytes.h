#pragma once

#include <string>

#include "data/KobIniFile.h"

/// The bytes of a data file: the byte order mark, then `body`.
inline std::string iniFile(const std::string& body) { return "\xEF\xBB\xBF" + body; }

inline const unsigned char* bytesOf(const std::string& text) {
  return reinterpret_cast<const unsigned char*>(text.data());
}

/// Parses `bytes` into `file`; the result of initWithCString.
inline bool parseInto(kob::KobIniFile& file, const std::string& bytes) {
  return file.initWithCString(bytesOf(bytes), bytes.size());
}
