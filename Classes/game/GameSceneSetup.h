#pragma once

namespace engine {
class Node;
}  // namespace engine

/// Adds the picture of the player's chosen scene behind the board of the game
/// scene layer (z 0, tag 10000).
void addLevelBackground(engine::Node* gameScene);

/// Starts `level` on the game scene layer as choosing it does: the current
/// level, game mode 0, a new HUD with a new scene animation, the previous
/// HUD's weather gone, and the board reset. The caller decides whether the
/// level is one that going to the background saves.
void startLevel(engine::Node* gameScene, int level);
