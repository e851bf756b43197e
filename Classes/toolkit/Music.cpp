/*
 * Plays tunes and effects through the shared audio engine, using two helpers that read the
 * player's switch at the moment of each request. A tune asked for while the switch is off is
 * therefore dropped, not remembered. The volumes and the preloading are set up in playLogoBGM, so
 * that call belongs ahead of the others.
 */
#include "toolkit/Music.h"

#include <initializer_list>

#include "engine/AudioEngine.h"
#include "rules/GameState.h"

namespace {

constexpr const char* kGameClick = "gameClick.ogg";
constexpr const char* kMenuClick = "click.ogg";
constexpr const char* kFail = "fail.ogg";
constexpr const char* kPass = "pass.ogg";
constexpr const char* kLevelUp = "levelUp.ogg";
constexpr const char* kGameTune = "bgm.ogg";
constexpr const char* kTitleTune = "begin.ogg";
constexpr const char* kLogoTune = "logo.ogg";
constexpr float kEffectsVolume = 1.0f;
constexpr float kMusicVolume = 0.8f;

engine::AudioEngine* audio() { return engine::AudioEngine::sharedEngine(); }
bool musicOn() { return GameState::sharedGameState()->getMusicState(); }

void playEffect(const char* file, bool cutOthers) {
  if (!musicOn()) return;
  if (cutOthers) audio()->stopAllEffects();
  audio()->playEffect(file);
}

void playTune(const char* file, bool loop) {
  if (musicOn()) audio()->playBackgroundMusic(file, loop);
}

}  // namespace

void Music::playLogoBGM() {
  audio()->setEffectsVolume(kEffectsVolume);
  audio()->setBackgroundMusicVolume(kMusicVolume);
  for (const char* effect : {kGameClick, kMenuClick, kFail, kPass, kLevelUp}) audio()->preloadEffect(effect);
  for (const char* tune : {kGameTune, kTitleTune, kLogoTune}) audio()->preloadBackgroundMusic(tune);
  playTune(kLogoTune, false);
}

void Music::playBeginBGM() { playTune(kTitleTune, true); }

void Music::playBGM() { playTune(kGameTune, true); }

void Music::playClickMenuEffect() { playEffect(kMenuClick, false); }

void Music::playGameClickEffect() { playEffect(kGameClick, true); }

void Music::playLevelUpEffect() { playEffect(kLevelUp, false); }

void Music::playPassMusic() { playEffect(kPass, true); }

void Music::playFailMusic() { playEffect(kFail, true); }

void Music::changeMusicState() {
  // The flag flips first, so musicOn below reads the new value: off to on starts a tune, on to off
  // reaches the two stops.
  GameState::sharedGameState()->changeMusicState();
  if (musicOn()) {
    // A tune has to be started afresh here, since requests made while the switch was off left
    // nothing to resume.
    playBGM();
    return;
  }
  audio()->stopAllEffects();
  audio()->stopBackgroundMusic(false);
}
