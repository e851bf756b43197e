#pragma once

#include <string>
#include <vector>

namespace engine {

class Application;

struct SdlRunOptions {
  std::string title = "Lantern Valley";
  int width = 800;   ///< the window (drawing surface) size
  int height = 480;
  /// Stop after this many seconds of running; 0 runs until the window closes.
  double seconds = 0.0;
  /// Where screenshots go ("shot_<n>.png"); F12 saves one too. Empty: none.
  std::string screenshotFolder;
  /// Seconds after the start at which a screenshot is saved.
  std::vector<double> screenshotTimes;
  /// No window on the screen (the offscreen driver needs none anyway).
  bool hidden = false;
};

/// Runs `application` in an SDL2 window: sets the director on the SDL
/// backend with the window size, calls its launch, then runs the frame loop
/// at the director's frame interval until the window closes, the director
/// ends or the time is up. Mouse is touch 0, Escape is the back key, typed
/// text goes to the text field bound to the input method. Returns 0, or 1
/// when SDL cannot start or the launch fails.
int runSdlApplication(Application& application, const SdlRunOptions& options);

}  // namespace engine
