#pragma once

#include "engine/Application.h"

namespace engine {

class Scene;

/// What the desktop runner shows until the game's own start-up is wired in:
/// the unit sprites of "unit01.plist" when the build has it (pictures of its
/// own otherwise) jumping and pulsing, labels in English and Chinese, a menu
/// that plays a sound and shuffles the units, taps that leave fading marks,
/// and a progress bar. The back key ends it.
class DemoApplication : public Application {
 public:
  bool applicationDidFinishLaunching() override;
  void applicationDidEnterBackground() override;
  void applicationWillEnterForeground() override;

  /// The demo's scene, scaled from the 800 x 480 design space to the window.
  static Scene* createScene();
};

}  // namespace engine
