#pragma once

#include <string>
#include <vector>

namespace datacheck {

struct Options {
  std::string folder;  ///< the folder of data files to check
  bool quiet = false;  ///< print only the errors and the summary
  bool help = false;
  std::string problem;  ///< why the command line was refused; empty when it was not
};

/// Reads the arguments after the program name; `defaultFolder` when none is given.
Options parseOptions(const std::vector<std::string>& arguments, const std::string& defaultFolder);

/// The usage text.
std::string usage(const std::string& program);

}  // namespace datacheck
