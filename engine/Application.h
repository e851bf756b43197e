#pragma once

namespace engine {

enum class LanguageType { English, Chinese, French, German, Italian, Spanish, Russian, Korean, Japanese, Other };

/// The game's side of the frame loop's owner: told when the game starts,
/// goes to the background and comes back. The platform's runner creates the
/// director's window, calls `applicationDidFinishLaunching` and runs frames.
class Application {
 public:
  Application();
  virtual ~Application();

  /// The application being run, or null.
  static Application* sharedApplication();

  virtual bool applicationDidFinishLaunching() = 0;
  virtual void applicationDidEnterBackground() = 0;
  virtual void applicationWillEnterForeground() = 0;

  /// The device language: from $LANGUAGE, $LC_ALL, $LC_MESSAGES or $LANG
  /// ("zh..." is Chinese), unless set.
  static LanguageType getCurrentLanguage();
  static void setCurrentLanguage(LanguageType language);
  static void clearCurrentLanguage();
};

}  // namespace engine
