#pragma once

#include "engine/Layer.h"

namespace engine {
class Scene;
}  // namespace engine

/// The layer of the game scene, parent of the level background, the board,
/// the HUD, the level map and every in-game dialog. A player who has not yet
/// been through the tutorial gets the intro comic; everyone else the level
/// map over the board.
class GameScene : public engine::Layer {
 public:
  /// For the tutorial stage of the player's profile ("User" field 0; 0 when
  /// unreadable).
  static GameScene* create();
  /// For a given tutorial stage: 0 and 1 show the comic, 2 and more the map.
  static GameScene* createWithStage(int tutorialStage);
  bool initWithStage(int tutorialStage);

  /// A new game scene holding one `GameScene`; starts the in-game tune.
  static engine::Scene* scene();
  /// A new game scene playing `level` at once, as the level map starts it.
  static engine::Scene* sceneWithLevel(int level);
  bool initWithLevel(int level);

  /// The first stage at which the tutorial is behind the player.
  static constexpr int kTutorialDone = 2;

 protected:
  ~GameScene() override = default;
};

/// The tutorial stage the profile holds, 0 when the record cannot be read.
int readTutorialStage();
