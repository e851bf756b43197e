#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/base/FileUtils.h"

/// A temporary resource folder, the only folder of the search path while the
/// object lives.
class TempResources {
 public:
  TempResources() {
    char folder[] = "/tmp/kob_resources_XXXXXX";
    if (mkdtemp(folder) == nullptr) ADD_FAILURE() << "no temporary folder";
    m_folder = folder;
    engine::FileUtils::setSearchPaths({m_folder});
  }
  ~TempResources() {
    engine::FileUtils::setSearchPaths({});
    std::filesystem::remove_all(m_folder);
  }
  TempResources(const TempResources&) = delete;
  TempResources& operator=(const TempResources&) = delete;

  /// Writes `bytes` to `name` in the folder; returns its full path.
  std::string write(const std::string& name, const std::string& bytes) const {
    const std::string path = m_folder + "/" + name;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
      ADD_FAILURE() << "cannot write " << path;
      return path;
    }
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
    return path;
  }

  std::string fullPath(const std::string& name) const { return m_folder + "/" + name; }

 private:
  std::string m_folder;
};
