#pragma once

#include "engine/Layer.h"

/// The maker's logo film (28 pictures, 4 s) with its tune; when it ends the
/// interface sheets load and the main scene takes over.
class LogoLayer : public engine::Layer {
 public:
  static LogoLayer* create();
  bool init() override;

  /// Runs when the film ends.
  void callFunction();
  /// The film is busy for a driving program until it ends.
  void onExit() override;

  /// Number of pictures of the film and the time each shows.
  static constexpr int kFrameCount = 28;
  static constexpr float kSecondsPerFrame = 1.0f / 7.0f;

 protected:
  ~LogoLayer() override = default;
};

/// Loads the sprite sheets every screen after the logo needs: interface,
/// units, effects and the captions of the player's language.
void loadInterfaceSheets();
