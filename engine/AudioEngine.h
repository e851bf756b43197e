#pragma once

#include <string>

namespace engine {

/// Background music (one piece at a time) and sound effects, through the
/// backend. File names are looked up through the search path. Volumes are
/// 0..1.
class AudioEngine {
 public:
  static AudioEngine* sharedEngine();

  void preloadBackgroundMusic(const std::string& file);
  void playBackgroundMusic(const std::string& file, bool loop = false);
  /// `releaseData` also forgets the loaded piece.
  void stopBackgroundMusic(bool releaseData = false);
  void pauseBackgroundMusic();
  void resumeBackgroundMusic();
  void rewindBackgroundMusic();
  bool isBackgroundMusicPlaying();
  float getBackgroundMusicVolume() const { return m_musicVolume; }
  void setBackgroundMusicVolume(float volume);

  /// An id for the other effect calls; 0 when nothing plays.
  unsigned int playEffect(const std::string& file, bool loop = false);
  void pauseEffect(unsigned int id);
  void pauseAllEffects();
  void resumeEffect(unsigned int id);
  void resumeAllEffects();
  void stopEffect(unsigned int id);
  void stopAllEffects();
  void preloadEffect(const std::string& file);
  void unloadEffect(const std::string& file);
  float getEffectsVolume() const { return m_effectsVolume; }
  void setEffectsVolume(float volume);

 private:
  float m_musicVolume = 1.0f;
  float m_effectsVolume = 1.0f;
};

}  // namespace engine
