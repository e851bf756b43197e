/*
 * Carries out the whole command: it settles help and bad arguments before the folder is looked at,
 * then lets one Report pass from the checks to the printing and to the exit status.
 */
#include "Run.h"

#include "DataFolder.h"
#include "Options.h"
#include "Report.h"

namespace datacheck {

int runDatacheck(const std::vector<std::string>& arguments, const std::string& defaultFolder, std::ostream& out,
                 std::ostream& err) {
  const Options options = parseOptions(arguments, defaultFolder);
  // Help is tested before problem, so "--help --bad" prints the usage to out and returns 0.
  if (options.help) {
    out << usage("datacheck");
    return 0;
  }
  if (!options.problem.empty()) {
    err << "datacheck: " << options.problem << '\n' << usage("datacheck");
    return 2;
  }
  Report report;
  checkDataFolder(options.folder, report);
  report.print(out, options.quiet);
  return report.hasErrors() ? 1 : 0;
}

}  // namespace datacheck
