#pragma once

#include <string>

#include "data/KobIniFileCache.h"

namespace gamedata {

/// A data file through the shared cache; a missing or rejected file reads empty.
inline kob::KobIniFile* iniFile(const std::string& name) {
  return kob::KobIniFileCache::sharedKobIniFileCache()->addFile(name.c_str());
}

/// A key or section name made of a prefix and a number ("unit_" 3 -> "unit_3").
inline std::string numbered(const char* prefix, int number) { return prefix + std::to_string(number); }

}  // namespace gamedata
