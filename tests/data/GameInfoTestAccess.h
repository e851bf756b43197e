#pragma once

#include "data/GameInfo.h"

/// Reaches the running level's definition and the store items, which the game
/// otherwise only loads from its data files.
class GameInfoTestAccess {
 public:
  static LevelInfo& levelInfo() { return GameInfo::shareGameInfo()->m_levelInfo; }
  static StoreItem& storeItem(int index) { return GameInfo::shareGameInfo()->m_storeItem[index]; }
};
