#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/InputScriptLine.h"
#include "engine/Types.h"

namespace engine {

class InputScriptSource;

/// Plays an input script into the running game, one line at a time, from
/// the frame loop: each line waits until no screen is busy (BusyMarks.h) and
/// no scene change is pending, at most `idleTimeout` seconds of real time; a
/// touch goes down in one frame and up in the next.
class InputScriptPlayer {
 public:
  /// What the player cannot find in the engine itself.
  struct Hooks {
    /// The design point at the centre of board cell (x, y), if one shows.
    std::function<std::optional<Point>(int x, int y)> cellCentre;
    /// The design point at the centre of the top button tagged `tag`, if one shows.
    std::function<std::optional<Point>(int tag)> buttonCentre;
    /// Presses the topmost dialog's close button (or sends the back key);
    /// false when the button is switched off.
    std::function<bool()> closeTopmost;
    /// Saves the last frame as NAME.png; false when it cannot.
    std::function<bool(const std::string& name)> screenshot;
  };

  enum class State { Running, Finished, Failed };

  InputScriptPlayer(InputScriptSource& source, Hooks hooks, double idleTimeoutSeconds = 10.0);

  /// Called before each frame, with the real seconds since the previous call
  /// and the frame time the coming frame runs; plays at most one line.
  State beforeFrame(double wallSeconds, double frameSeconds);

  /// Why the script failed, naming the line.
  const std::string& error() const { return m_error; }
  /// Lines played so far.
  int linesPlayed() const { return m_played; }

 private:
  /// Takes the next line that says something into m_line; false when none yet.
  bool fetch(bool& ended);
  State play(const InputScriptLine& line);
  State fail(const InputScriptLine& line, const std::string& why);
  void touchDown(const Point& design);

  InputScriptSource& m_source;
  Hooks m_hooks;
  double m_idleTimeout;
  int m_read = 0;                       ///< lines taken from the source
  int m_played = 0;
  std::optional<InputScriptLine> m_line;  ///< the line waiting for the game to be idle
  double m_waitedForIdle = 0.0;         ///< real seconds
  double m_waitLeft = 0.0;              ///< frame seconds of a "wait" still to run
  std::optional<Point> m_touchUp;       ///< view point of a touch to lift next frame
  std::string m_error;
};

}  // namespace engine
