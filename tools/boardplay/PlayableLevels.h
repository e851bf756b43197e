#pragma once

namespace boardplay {

/// The levels boardplay can start: every level with game data, that is the
/// tutorial, the built-in endless level and the story levels of level.ini.
/// Level 1 is only the locked slot of the level map.
inline bool isPlayableLevel(int level) { return level == 0 || (level >= 2 && level <= 27); }

/// Shown when a level outside `isPlayableLevel` is asked for.
inline const char* playableLevelsText() {
  return "the levels are 0 (the tutorial), 2 (the endless level) and 3 to 27 (the story levels)";
}

}  // namespace boardplay
