#pragma once

// What the game screen's window tests share: a folder for their pictures and
// a picture of the running scene drawn off screen, taken from inside the
// frame loop at the moment a test wants it.

#include <string>

namespace gameshots {

/// A new folder under /tmp named after `prefix`, made on first use and the
/// same for the rest of the program.
const std::string& shotFolder(const char* prefix);

/// Draws the running scene into a `width` x `height` picture and saves it as
/// `path`; false when there is no scene or the file cannot be written.
bool saveRunningScene(const std::string& path, int width, int height);

/// Removes the folder unless KOB_KEEP_SHOTS is set.
void removeShotFolder(const std::string& folder);

}  // namespace gameshots
