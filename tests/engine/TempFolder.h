/*
 * Gives a test a private directory that lives as long as the object and builds the paths of files
 * inside it.
 */
#pragma once

#include <cstdlib>
#include <fstream>
#include <string>

/// A fresh folder under /tmp, removed with its files afterwards.
class TempFolder {
 public:
  TempFolder() {
    // mkdtemp replaces the X's in place, so the pattern must be a writable array.
    char pattern[] = "/tmp/engine_test_XXXXXX";
    const char* made = mkdtemp(pattern);
    m_path = made ? made : "/tmp";
  }
  ~TempFolder() {
    // The fallback directory is shared, so it is left alone.
    if (m_path != "/tmp") std::system(("rm -rf '" + m_path + "'").c_str());
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& path() const { return m_path; }
  std::string file(const std::string& name) const { return m_path + "/" + name; }
  void write(const std::string& name, const std::string& text) const { std::ofstream(file(name)) << text; }

 private:
  std::string m_path;
};
