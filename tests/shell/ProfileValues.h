#pragma once

#include "data/GameInfo.h"

/// The profile values the game data copies from the "User" record, which the
/// shell's tests have no store to read them from.
class GameInfoTestAccess {
 public:
  static int& background() { return GameInfo::shareGameInfo()->m_background; }
  static int& blockSet() { return GameInfo::shareGameInfo()->m_blockSet; }
};

/// Gives the chosen scene and block style for the length of a test.
class ChosenLooks {
 public:
  ChosenLooks(int scene, int blocks)
      : m_scene(GameInfoTestAccess::background()), m_blocks(GameInfoTestAccess::blockSet()) {
    GameInfoTestAccess::background() = scene;
    GameInfoTestAccess::blockSet() = blocks;
  }
  ~ChosenLooks() {
    GameInfoTestAccess::background() = m_scene;
    GameInfoTestAccess::blockSet() = m_blocks;
  }
  ChosenLooks(const ChosenLooks&) = delete;
  ChosenLooks& operator=(const ChosenLooks&) = delete;

 private:
  int m_scene;
  int m_blocks;
};
