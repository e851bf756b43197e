#pragma once

/// The game's music and sound effects. One switch governs both: the music
/// flag of the player's profile (`GameState::getMusicState`).
class Music {
 public:
  Music() = delete;

  /// Sets the volumes and preloads every sound whatever the switch says (so a
  /// later switch-on plays at once), then plays the logo tune once.
  static void playLogoBGM();
  /// The title and main menu tune, looped.
  static void playBeginBGM();
  /// The in-game tune, looped.
  static void playBGM();
  static void playClickMenuEffect();
  /// Cuts any effect still sounding so that taps on the board never pile up.
  static void playGameClickEffect();
  static void playLevelUpEffect();
  static void playPassMusic();
  static void playFailMusic();
  /// Flips the switch; on starts the in-game tune (on any screen), off silences
  /// everything but keeps the tune loaded.
  static void changeMusicState();
};
