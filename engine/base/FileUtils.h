#pragma once

#include <string>
#include <vector>

namespace engine {

/// Finds and reads the files the game ships with. A relative name is looked up
/// in each folder of the search path in turn: by default the build's resource
/// folder (what the asset tool writes), then the source tree's `Resources/`.
/// Safe to use from any thread.
class FileUtils {
 public:
  FileUtils() = delete;

  /// Replaces the search path; an empty list restores the default.
  static void setSearchPaths(const std::vector<std::string>& folders);
  static std::vector<std::string> getSearchPaths();

  /// The path of the first existing file `name` in the search path; an absolute
  /// name, and a name found nowhere, come back unchanged.
  static std::string fullPathForFilename(const std::string& name);

  /// Reads the whole file at `path` into `bytes`; false, with `bytes` empty,
  /// when it cannot be read.
  static bool getFileData(const std::string& path, std::vector<unsigned char>& bytes);

  static bool isFileExist(const std::string& path);

  /// The folder the game writes its own files to (a saved screenshot,
  /// downloaded pictures), ending in "/" and created on first use: by default
  /// the user's data folder, $XDG_DATA_HOME/mergeboard/ or
  /// ~/.local/share/mergeboard/ (where the desktop host keeps its preferences).
  static std::string getWritablePath();
  /// Replaces the writable folder (tests use a temporary one); an empty text
  /// restores the default.
  static void setWritablePath(const std::string& folder);
};

}  // namespace engine
