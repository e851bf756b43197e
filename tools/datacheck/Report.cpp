/*
 * Collects findings in the order they arrive and turns them into printed lines and totals. The
 * public error and warning methods differ in severity and in how they locate the problem: by line,
 * by file alone, or by section and key. Each builds a Finding through one of two local helpers and
 * appends it. The totals are computed from the stored lists at each call, so they need no updating
 * when something is added. Printing goes through findings first, then pending sections, then the
 * summary.
 */
#include "Report.h"

#include <utility>

namespace datacheck {
namespace {

const char* severityWord(Severity severity) { return severity == Severity::Error ? "error" : "warning"; }

Finding lineFinding(Severity severity, const std::string& file, int line, const std::string& message) {
  Finding finding;
  finding.severity = severity;
  finding.file = file;
  finding.line = line;
  finding.message = message;
  return finding;
}

Finding keyFinding(Severity severity, const std::string& file, const std::string& section, const std::string& key,
                   const std::string& message) {
  Finding finding = lineFinding(severity, file, 0, message);
  finding.section = section;
  finding.inSection = true;
  finding.key = key;
  return finding;
}

}  // namespace

// Gives one of three forms: "f.ini:4: error: no '='" with a line, "store.ini: [3] coin: error:
// missing" with a section and key, and "task.ini: error: ..." with neither.
std::string formatFinding(const Finding& finding) {
  std::string text = finding.file;
  if (finding.line > 0) {
    text += ":" + std::to_string(finding.line) + ":";
  } else {
    text += ":";
    // The flag decides, not the section text, so a section with an empty name still prints as
    // "[]".
    if (finding.inSection) {
      text += " [" + finding.section + "]";
      if (!finding.key.empty()) text += " " + finding.key;
      text += ":";
    }
  }
  text += " ";
  text += severityWord(finding.severity);
  text += ": " + finding.message;
  return text;
}

void Report::lineError(const std::string& file, int line, const std::string& message) {
  add(lineFinding(Severity::Error, file, line, message));
}

void Report::fileError(const std::string& file, const std::string& message) {
  add(lineFinding(Severity::Error, file, 0, message));
}

void Report::fileWarning(const std::string& file, const std::string& message) {
  add(lineFinding(Severity::Warning, file, 0, message));
}

void Report::keyError(const std::string& file, const std::string& section, const std::string& key,
                      const std::string& message) {
  add(keyFinding(Severity::Error, file, section, key, message));
}

void Report::keyWarning(const std::string& file, const std::string& section, const std::string& key,
                        const std::string& message) {
  add(keyFinding(Severity::Warning, file, section, key, message));
}

void Report::stillToCome(PendingSections pending) {
  // A file with nothing pending is dropped, otherwise print would show its "still to come:" line
  // with no section after it.
  if (!pending.sections.empty()) m_pending.push_back(std::move(pending));
}

std::size_t Report::errorCount() const {
  std::size_t count = 0;
  // The comparison adds 1 for an error and 0 for anything else.
  for (const Finding& finding : m_findings) count += finding.severity == Severity::Error;
  return count;
}

// Holds because Severity has just two values; a third one would be counted as a warning here.
std::size_t Report::warningCount() const { return m_findings.size() - errorCount(); }

std::size_t Report::pendingSectionCount() const {
  std::size_t count = 0;
  for (const PendingSections& pending : m_pending) count += pending.sections.size();
  return count;
}

// Quiet affects the listing only. The summary still counts the warnings and pending sections that
// were left out.
void Report::print(std::ostream& out, bool quiet) const {
  for (const Finding& finding : m_findings) {
    if (quiet && finding.severity != Severity::Error) continue;
    out << formatFinding(finding) << '\n';
  }
  if (!quiet) {
    for (const PendingSections& pending : m_pending) {
      out << pending.file << ": still to come:";
      if (!pending.filePresent) out << " (file not present yet)";
      for (const std::string& section : pending.sections) out << " [" << section << "]";
      out << '\n';
    }
  }
  out << "datacheck: " << m_filesChecked << " files checked, " << errorCount() << " errors, " << warningCount()
      << " warnings, " << pendingSectionCount() << " layout sections still to come\n";
}

}  // namespace datacheck
