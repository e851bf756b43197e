#pragma once

namespace boardplay {

/// The levels boardplay can start. Only the tutorial and the endless level
/// need no level data file; widen this when the story levels can be loaded.
inline bool isPlayableLevel(int level) { return level == 0 || level == 2; }

/// Shown when a level outside `isPlayableLevel` is asked for.
inline const char* playableLevelsText() {
  return "only level 0 (the tutorial) and level 2 (the endless level) can be played for now";
}

}  // namespace boardplay
