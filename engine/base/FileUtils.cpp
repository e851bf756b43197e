/*
 * Finds files by trying a list of folders in order, reads them whole, and chooses and creates the
 * folder for the game's own files. The folder settings live in one object shared by all threads;
 * its mutex is held only while they are copied in or out, so file system calls run without the
 * lock.
 */
#include "engine/base/FileUtils.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>

namespace engine {
namespace {

struct SearchPath {
  std::mutex mutex;
  std::vector<std::string> folders;
  std::string writable;  ///< empty: the default
};

std::vector<std::string> defaultFolders() { return {KOB_BUILD_RESOURCES_DIR, KOB_SOURCE_RESOURCES_DIR}; }

SearchPath& searchPath() {
  // Built once on first use and never deleted, so code that runs during program exit can still use
  // it.
  static SearchPath* s_path = [] {
    auto* path = new SearchPath();
    path->folders = defaultFolders();
    return path;
  }();
  return *s_path;
}

std::string joinPath(const std::string& folder, const std::string& name) {
  // Without this case an empty folder would gain a slash and turn a relative name into an absolute
  // one.
  if (folder.empty()) return name;
  if (folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

std::string defaultWritableFolder() {
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  // A variable that is set but empty counts as unset.
  if (dataHome && *dataHome) return joinPath(dataHome, "mergeboard/");
  const char* home = std::getenv("HOME");
  return joinPath(home && *home ? home : "/tmp", ".local/share/mergeboard/");
}

/// mkdir -p; failures show later, when the file is written.
void makeFolders(const std::string& folder) {
  // The search starts at 1 to skip the root slash: "/a/b/" makes "/a", then "/a/b". For a folder
  // that exists mkdir merely fails, which is ignored.
  for (std::size_t slash = folder.find('/', 1); slash != std::string::npos; slash = folder.find('/', slash + 1)) {
    ::mkdir(folder.substr(0, slash).c_str(), 0755);
  }
  ::mkdir(folder.c_str(), 0755);
}

}  // namespace

std::string FileUtils::getWritablePath() {
  std::string folder;
  {
    SearchPath& path = searchPath();
    std::lock_guard<std::mutex> lock(path.mutex);
    folder = path.writable;
  }
  if (folder.empty()) folder = defaultWritableFolder();
  if (folder.back() != '/') folder += '/';
  // Runs on each call, so a folder deleted in the meantime is made again.
  makeFolders(folder);
  return folder;
}

void FileUtils::setWritablePath(const std::string& folder) {
  SearchPath& path = searchPath();
  std::lock_guard<std::mutex> lock(path.mutex);
  path.writable = folder;
}

void FileUtils::setSearchPaths(const std::vector<std::string>& folders) {
  SearchPath& path = searchPath();
  std::lock_guard<std::mutex> lock(path.mutex);
  path.folders = folders.empty() ? defaultFolders() : folders;
}

std::vector<std::string> FileUtils::getSearchPaths() {
  SearchPath& path = searchPath();
  std::lock_guard<std::mutex> lock(path.mutex);
  return path.folders;
}

std::string FileUtils::fullPathForFilename(const std::string& name) {
  if (name.empty() || name.front() == '/') return name;
  for (const std::string& folder : getSearchPaths()) {
    std::string candidate = joinPath(folder, name);
    if (isFileExist(candidate)) return candidate;
  }
  return name;
}

bool FileUtils::getFileData(const std::string& path, std::vector<unsigned char>& bytes) {
  bytes.clear();
  struct stat info;
  // Only regular files pass; on some systems fopen opens a directory too, and the failure would
  // show only on reading.
  if (path.empty() || ::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  bytes.reserve(static_cast<std::size_t>(info.st_size));
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
  if (!file) return false;
  // Read in chunks rather than trusting the size: the file may change meanwhile.
  unsigned char chunk[65536];
  std::size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, file.get())) > 0) {
    bytes.insert(bytes.end(), chunk, chunk + got);
  }
  // fread returns 0 both at the end of the file and on an error. After an error the part already
  // read is dropped, so callers never get half a file.
  if (std::ferror(file.get())) {
    bytes.clear();
    return false;
  }
  return true;
}

bool FileUtils::isFileExist(const std::string& path) {
  struct stat info;
  return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace engine
