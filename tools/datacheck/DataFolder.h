#pragma once

#include <string>

#include "Report.h"

namespace datacheck {

/// Checks every data file the game reads from `folder`, and any other INI
/// file there, into `report`: the bytes against the reader's format, then
/// what the game's own reader made of them against what the game reads.
void checkDataFolder(const std::string& folder, Report& report);

}  // namespace datacheck
