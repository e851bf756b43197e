/*
 * Drives the check of a whole folder: the known files in table order, then the other INI files by
 * name. Each file is read into memory, scanned as bytes and parsed by the game's reader before its
 * content check runs. Findings gather in one Report, and a file that fails does not stop the next.
 */
#include "DataFolder.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "ByteScanner.h"
#include "DataFiles.h"
#include "FileSections.h"
#include "data/KobIniFile.h"

namespace datacheck {
namespace {

namespace fs = std::filesystem;

bool readBytes(const fs::path& path, std::string& bytes) {
  // Binary mode keeps CR and LF as stored, which the line end checks in scanBytes depend on.
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

/// Owns one reference to a reader object for the length of a check.
class ParsedFile {
 public:
  ParsedFile() : m_file(new kob::KobIniFile()) {}
  ~ParsedFile() { m_file->release(); }
  // A copy would release the same reference a second time.
  ParsedFile(const ParsedFile&) = delete;
  ParsedFile& operator=(const ParsedFile&) = delete;

  bool parse(const std::string& bytes) {
    // The reader wants a real buffer even for an empty file.
    const std::string buffer = bytes + '\0';
    // The length leaves out the added zero byte.
    return m_file->initWithCString(reinterpret_cast<const unsigned char*>(buffer.data()), bytes.size());
  }
  const kob::KobIniFile::Sections& sections() const { return m_file->sections(); }

 private:
  kob::KobIniFile* m_file;
};

/// Reads, scans and parses one file; runs `check` on what the reader made of it.
void checkFile(const fs::path& path, const std::string& name, void (*check)(FileSections&), Report& report) {
  std::string bytes;
  if (!readBytes(path, bytes)) {
    report.fileError(name, "cannot be read");
    return;
  }
  report.fileChecked();
  // Scanned before parsing, so a file the reader rejects still gets its line by line reports.
  scanBytes(name, bytes, report);
  ParsedFile parsed;
  if (!parsed.parse(bytes)) {
    report.fileError(name, "rejected by the game's reader: the game reads nothing from it, so its content is "
                           "not checked");
    return;
  }
  // Files outside the table come with no check; they are parsed only to see whether the reader
  // accepts them.
  if (check == nullptr) return;
  // FileSections keeps a reference to the parsed sections, so parsed has to outlive it.
  FileSections sections(name, parsed.sections(), report);
  check(sections);
}

void checkKnownFile(const fs::path& folder, const DataFile& file, Report& report) {
  const fs::path path = folder / file.name;
  std::error_code error;
  // A folder of that name, or a failed lookup, counts as an absent file.
  if (fs::is_regular_file(path, error)) {
    checkFile(path, file.name, file.check, report);
  } else if (file.layout) {
    // The false says that the whole file is absent, not just some of its sections.
    report.stillToCome(PendingSections{file.name, false, file.expectedSections()});
  } else {
    report.fileError(file.name, "missing: the game reads it");
  }
}

/// The other INI files of the folder, in name order.
std::vector<std::string> unexpectedIniFiles(const fs::path& folder) {
  std::set<std::string> known;
  for (const DataFile& file : dataFiles()) known.insert(file.name);
  std::vector<std::string> names;
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    // The extension is compared with case, so "A.INI" is passed over.
    if (entry.is_regular_file(error) && entry.path().extension() == ".ini" && known.count(name) == 0) {
      names.push_back(name);
    }
  }
  // Directory iteration has no specified order; sorting keeps the report repeatable.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

void checkDataFolder(const std::string& folder, Report& report) {
  std::error_code error;
  if (!fs::is_directory(folder, error)) {
    report.fileError(folder, "no such folder");
    return;
  }
  for (const DataFile& file : dataFiles()) checkKnownFile(folder, file, report);
  for (const std::string& name : unexpectedIniFiles(folder)) {
    report.fileWarning(name, "not a file the game reads (its bytes are checked, its content is not)");
    checkFile(fs::path(folder) / name, name, nullptr, report);
  }
}

}  // namespace datacheck
