#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/InputScriptPlayer.h"
#include "engine/backend/sdl/SdlRendererChoice.h"

namespace engine {

class Application;
class InputScriptSource;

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
  RendererKind renderer = RendererKind::Automatic;
  /// Frame time runs this many times faster than real time.
  double speed = 1.0;
  /// An input script to play (not owned), with what it needs of the game;
  /// the run ends with the script unless `seconds` is set, and fails when
  /// the script fails. Its "shot NAME" lines save NAME.png in the
  /// screenshot folder (or the current folder without one).
  InputScriptSource* input = nullptr;
  InputScriptPlayer::Hooks inputHooks;
  /// When the process started (milliseconds since 1970): the first frame is
  /// reported as a "first-frame" event with the milliseconds since. 0: not.
  long long startedAtMillis = 0;
  /// Says something to the person at the terminal (errors of the script);
  /// the log when empty.
  std::function<void(const std::string&)> tell;
};

/// Runs `application` in an SDL2 window: sets the director on the SDL
/// backend with the window size, calls its launch, then runs the frame loop
/// at the director's frame interval until the window closes, the director
/// ends or the time is up. Mouse is touch 0, Escape is the back key, typed
/// text goes to the text field bound to the input method. Returns 0, or 1
/// when SDL cannot start, the launch fails or the input script fails.
int runSdlApplication(Application& application, const SdlRunOptions& options);

}  // namespace engine
