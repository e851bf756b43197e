#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

namespace datacheck {

enum class Severity { Error, Warning };

/// One problem found in a data file. A byte-format problem has a line; a
/// content problem has a section and usually a key.
struct Finding {
  Severity severity = Severity::Error;
  std::string file;
  int line = 0;  ///< 1-based; 0 when the problem is not tied to a line
  std::string section;
  bool inSection = false;  ///< section is meaningful (it may be empty)
  std::string key;
  std::string message;
};

/// The layout sections a file does not hold yet: expected, not a fault.
struct PendingSections {
  std::string file;
  bool filePresent = false;
  std::vector<std::string> sections;
};

/// Everything one run of the checker found, in the order it was found.
class Report {
 public:
  void lineError(const std::string& file, int line, const std::string& message);
  void fileError(const std::string& file, const std::string& message);
  void fileWarning(const std::string& file, const std::string& message);
  void keyError(const std::string& file, const std::string& section, const std::string& key,
                const std::string& message);
  void keyWarning(const std::string& file, const std::string& section, const std::string& key,
                  const std::string& message);
  void stillToCome(PendingSections pending);
  void fileChecked() { ++m_filesChecked; }

  const std::vector<Finding>& findings() const { return m_findings; }
  const std::vector<PendingSections>& pending() const { return m_pending; }
  std::size_t errorCount() const;
  std::size_t warningCount() const;
  std::size_t pendingSectionCount() const;
  bool hasErrors() const { return errorCount() > 0; }

  /// One line per finding ("file: [section] key: message" or
  /// "file:line: message"), the sections still to come, then a summary. Quiet
  /// output keeps only the errors and the summary.
  void print(std::ostream& out, bool quiet) const;

 private:
  void add(Finding finding) { m_findings.push_back(std::move(finding)); }

  std::vector<Finding> m_findings;
  std::vector<PendingSections> m_pending;
  int m_filesChecked = 0;
};

/// The text of one finding as the report prints it.
std::string formatFinding(const Finding& finding);

}  // namespace datacheck
