#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace datacheck_test {

/// One INI file as sections of key/value lines, written in the reader's
/// byte format.
class IniDocument {
 public:
  using Pairs = std::vector<std::pair<std::string, std::string>>;

  /// Sets a key, adding the section or the key at the end when absent.
  IniDocument& set(const std::string& section, const std::string& key, const std::string& value);
  IniDocument& remove(const std::string& section, const std::string& key);
  IniDocument& removeSection(const std::string& section);

  /// Byte order mark, then "[section]" and "key=value" lines ended by CR LF.
  std::string bytes() const;

 private:
  Pairs& section(const std::string& name);

  std::vector<std::pair<std::string, Pairs>> m_sections;
};

/// A complete, valid set of data files: every file the game must have, and a
/// layout file holding two of its sections.
class DataSet {
 public:
  DataSet();

  IniDocument& file(const std::string& name) { return m_files[name]; }
  void removeFile(const std::string& name) { m_files.erase(name); }
  /// Raw bytes for a file, replacing its document.
  void setRaw(const std::string& name, const std::string& bytes) { m_raw[name] = bytes; }

  /// Writes every file into `folder`.
  void writeTo(const std::string& folder) const;

 private:
  std::map<std::string, IniDocument> m_files;
  std::map<std::string, std::string> m_raw;
};

/// A temporary folder, removed with the object.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& path() const { return m_path; }

 private:
  std::string m_path;
};

}  // namespace datacheck_test
