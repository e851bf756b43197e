#include "FileSections.h"

namespace datacheck {
namespace {

/// The reader stores the (empty) last pair of a file into whatever section is
/// open when the file ends, so a file of comments alone reads as a section with
/// no name holding one empty key: the layout files start out that way, with
/// their screens' sections still to come.
bool isHeaderlessFile(const std::string& name, const kob::KobIniFile::Section& keys) {
  return name.empty() && keys.size() == 1 && keys.begin()->first.empty() && keys.begin()->second.empty();
}

}  // namespace

FileSections::FileSections(const std::string& file, const kob::KobIniFile::Sections& sections, Report& report)
    : m_file(file), m_sections(sections), m_report(report) {}

std::optional<SectionReader> FileSections::require(const std::string& name) {
  std::optional<SectionReader> section = find(name);
  if (!section) m_report.keyError(m_file, name, "", "section missing");
  return section;
}

std::optional<SectionReader> FileSections::find(const std::string& name) {
  const auto found = m_sections.find(name);
  if (found == m_sections.end()) return std::nullopt;
  m_read.insert(name);
  return SectionReader(m_file, name, found->second, m_report);
}

void FileSections::warnUnreadSections(const std::string& why) {
  for (const auto& [name, keys] : m_sections) {
    if (m_read.count(name) != 0 || isHeaderlessFile(name, keys)) continue;
    m_report.keyWarning(m_file, name, "", "unknown section: " + why);
  }
}

}  // namespace datacheck
