#pragma once

#include "engine/Application.h"

/// The game's side of the application: starts the game when launching has
/// finished, and keeps the running level safe while the app is away.
class AppDelegate : public engine::Application {
 public:
  AppDelegate();
  ~AppDelegate() override;

  /// 2D projection, 60 frames a second, the device language, then the logo.
  bool applicationDidFinishLaunching() override;
  /// Stops the frame loop; saves the achievements and then the level while
  /// one is being played; pauses the music.
  void applicationDidEnterBackground() override;
  /// Restarts the frame loop and the music.
  void applicationWillEnterForeground() override;

  /// The device language as the game data numbers it: 1 Chinese; 0 English
  /// and every other value read the English texts.
  static int deviceLanguage();

 protected:
  virtual void saveAchievements();
  virtual void saveLevel();
};
