#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace datacheck {

/// The whole command: reads the arguments, checks the folder, prints the
/// report to `out` and returns the exit status (0 clean, 1 errors, 2 bad
/// command line).
int runDatacheck(const std::vector<std::string>& arguments, const std::string& defaultFolder, std::ostream& out,
                 std::ostream& err);

}  // namespace datacheck
