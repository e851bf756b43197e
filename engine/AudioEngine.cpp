/*
 * Passes music and effect calls on to the director's backend. File names are resolved to full
 * paths first, and volumes are clamped and remembered here. Playback state is kept by the backend,
 * which is asked for it when needed.
 */
#include "engine/AudioEngine.h"

#include <algorithm>

#include "engine/Director.h"
#include "engine/backend/Backend.h"
#include "engine/base/FileUtils.h"

namespace engine {
namespace {

// Looked up on each call instead of being stored, so this engine holds no backend pointer that
// could go stale.
Backend& backend() { return Director::sharedDirector()->getBackend(); }
std::string pathOf(const std::string& file) { return FileUtils::fullPathForFilename(file); }
// Limits the volume to 0 through 1: 1.5 becomes 1 and -0.2 becomes 0.
float clampVolume(float volume) { return std::max(0.0f, std::min(1.0f, volume)); }

}  // namespace

AudioEngine* AudioEngine::sharedEngine() {
  // Created on the first call and not deleted, so it stays usable while other static objects are
  // destroyed at exit.
  static AudioEngine* s_engine = new AudioEngine();
  return s_engine;
}

void AudioEngine::preloadBackgroundMusic(const std::string& file) { backend().preloadMusic(pathOf(file)); }
void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) { backend().playMusic(pathOf(file), loop); }
void AudioEngine::stopBackgroundMusic(bool releaseData) { backend().stopMusic(releaseData); }
void AudioEngine::pauseBackgroundMusic() { backend().pauseMusic(); }
void AudioEngine::resumeBackgroundMusic() { backend().resumeMusic(); }
void AudioEngine::rewindBackgroundMusic() { backend().rewindMusic(); }
bool AudioEngine::isBackgroundMusicPlaying() { return backend().isMusicPlaying(); }

void AudioEngine::setBackgroundMusicVolume(float volume) {
  // The clamped value is stored, so the field matches what the backend was given.
  m_musicVolume = clampVolume(volume);
  backend().setMusicVolume(m_musicVolume);
}

// The returned id comes straight from the backend; pausing, resuming or stopping a single effect
// hands an id back to it.
unsigned int AudioEngine::playEffect(const std::string& file, bool loop) { return backend().playEffect(pathOf(file), loop); }
void AudioEngine::pauseEffect(unsigned int id) { backend().pauseEffect(id); }
void AudioEngine::pauseAllEffects() { backend().pauseAllEffects(); }
void AudioEngine::resumeEffect(unsigned int id) { backend().resumeEffect(id); }
void AudioEngine::resumeAllEffects() { backend().resumeAllEffects(); }
void AudioEngine::stopEffect(unsigned int id) { backend().stopEffect(id); }
void AudioEngine::stopAllEffects() { backend().stopAllEffects(); }
void AudioEngine::preloadEffect(const std::string& file) { backend().preloadEffect(pathOf(file)); }
// Resolves the name just as preloading and playing do, so the same file name leads to the same
// path.
void AudioEngine::unloadEffect(const std::string& file) { backend().unloadEffect(pathOf(file)); }

void AudioEngine::setEffectsVolume(float volume) {
  m_effectsVolume = clampVolume(volume);
  backend().setEffectsVolume(m_effectsVolume);
}

}  // namespace engine
