/*
 * Turns the argument list into an Options value without printing or exiting: a refused argument
 * only leaves its reason in problem, and the caller decides what to do with it and with the usage
 * text.
 */
#include "Options.h"

namespace datacheck {

Options parseOptions(const std::vector<std::string>& arguments, const std::string& defaultFolder) {
  Options options;
  for (const std::string& argument : arguments) {
    if (argument == "--quiet" || argument == "-q") {
      options.quiet = true;
    } else if (argument == "--help" || argument == "-h") {
      // Parsing goes on after this, so help can be set together with problem.
      options.help = true;
    } else if (!argument.empty() && argument[0] == '-') {
      options.problem = "unknown option " + argument;
    } else if (!options.folder.empty()) {
      options.problem = "only one folder can be checked, got " + options.folder + " and " + argument;
    } else {
      options.folder = argument;
    }
  }
  // The default is filled in after the loop. Set earlier, it would make the first folder argument
  // look like a second one.
  if (options.folder.empty()) options.folder = defaultFolder;
  return options;
}

std::string usage(const std::string& program) {
  return "usage: " + program +
         " [--quiet] [folder]\n"
         "Checks the game's INI data files in folder (default: the source tree's Resources/).\n"
         "  --quiet  print only the errors and the summary\n"
         "Exit status: 0 when no errors (warnings and layout sections still to come do not count), "
         "1 when any error, 2 for a bad command line.\n";
}

}  // namespace datacheck
