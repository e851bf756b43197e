/*
 * Searches a report's findings for the tests: the two predicates stop at the first finding that
 * meets all their conditions, and the text form is meant for the message of a failed expectation.
 */
#include "Findings.h"

namespace datacheck_test {

using datacheck::Finding;

std::string allFindings(const datacheck::Report& report) {
  std::string text;
  for (const Finding& finding : report.findings()) text += "  " + datacheck::formatFinding(finding) + "\n";
  // An empty report gets its own line, so a failure message is not left blank.
  return text.empty() ? "  (no findings)\n" : text;
}

bool hasLineFinding(const datacheck::Report& report, datacheck::Severity severity, const std::string& file, int line,
                    const std::string& fragment) {
  for (const Finding& finding : report.findings()) {
    // A finding placed in a section never matches here, even if its line number is equal.
    if (finding.severity == severity && finding.file == file && finding.line == line && !finding.inSection &&
        finding.message.find(fragment) != std::string::npos) {
      return true;
    }
  }
  return false;
}

bool hasKeyFinding(const datacheck::Report& report, datacheck::Severity severity, const std::string& file,
                   const std::string& section, const std::string& key, const std::string& fragment) {
  for (const Finding& finding : report.findings()) {
    // The key is compared exactly, so an empty key finds a report on the section as a whole.
    if (finding.severity == severity && finding.file == file && finding.inSection && finding.section == section &&
        finding.key == key && finding.message.find(fragment) != std::string::npos) {
      return true;
    }
  }
  return false;
}

}  // namespace datacheck_test
