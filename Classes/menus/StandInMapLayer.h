#pragma once

#include "menus/MapLayer.h"

/// The name by which the stand-in HUD still opens the level map; it opens
/// the real map. The HUD shows only once the intro is behind the player, so
/// the map it opens always has its level buttons.
struct StandInMapLayer {
  static MapLayer* create();
  /// The highest level the player may play, at least the first story level.
  static int levelToPlay();
};
