#pragma once

#include <optional>
#include <set>
#include <string>

#include "Report.h"
#include "SectionReader.h"
#include "data/KobIniFile.h"

namespace datacheck {

/// The sections of one data file as the game's reader produced them. Checks
/// ask it for sections by name; the sections nobody asked for are reported as
/// unknown at the end.
class FileSections {
 public:
  FileSections(const std::string& file, const kob::KobIniFile::Sections& sections, Report& report);

  /// The section, marked as read; nothing after reporting it missing.
  std::optional<SectionReader> require(const std::string& name);
  /// The section, marked as read; nothing when it is absent (not reported).
  std::optional<SectionReader> find(const std::string& name);
  /// Marks a section as known without reading it.
  void skip(const std::string& name) { m_read.insert(name); }
  /// Warns once per section that no check read.
  void warnUnreadSections(const std::string& why);

  const std::string& file() const { return m_file; }
  Report& report() { return m_report; }

 private:
  std::string m_file;
  const kob::KobIniFile::Sections& m_sections;
  Report& m_report;
  std::set<std::string> m_read;
};

}  // namespace datacheck
