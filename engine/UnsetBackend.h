#pragma once

#include "engine/backend/Backend.h"

namespace engine {

/// What the director draws through before a program has installed a backend
/// (`Director::setBackend`): nothing loads, nothing is drawn or heard, and the
/// first call says so in the log. The core never picks a real backend by
/// itself; the desktop runner installs the SDL one, tests and tools the
/// headless one.
class UnsetBackend : public Backend {
 public:
  std::string name() const override { return "none"; }

  TextureInfo loadTexture(const std::string& path) override;
  TextureInfo createTexture(int width, int height, const std::uint8_t* rgba) override;
  TextureInfo createTextTexture(const FontSpec& font, const TextLayout& layout) override;
  TextureInfo createRenderTarget(int width, int height) override;
  bool reloadTexture(TextureId, const std::string&) override { return complain(false); }
  void releaseTexture(TextureId) override {}
  float measureText(const FontSpec&, const std::string&) override { return complain(0.0f); }
  float lineHeight(const FontSpec&) override { return complain(0.0f); }

  void beginTarget(TextureId, const Color4B*) override { complain(); }
  void draw(const DrawCall&) override {}
  void setScissor(const Rect*) override {}
  void endTarget() override {}
  bool savePicture(TextureId, const std::string&) override { return complain(false); }

  void setTextInputActive(bool) override {}

  bool preloadMusic(const std::string&) override { return complain(false); }
  void playMusic(const std::string&, bool) override { complain(); }
  void stopMusic(bool) override {}
  void pauseMusic() override {}
  void resumeMusic() override {}
  void rewindMusic() override {}
  bool isMusicPlaying() override { return false; }
  void setMusicVolume(float) override {}
  bool preloadEffect(const std::string&) override { return complain(false); }
  void unloadEffect(const std::string&) override {}
  unsigned int playEffect(const std::string&, bool) override { return complain(0u); }
  void stopEffect(unsigned int) override {}
  void pauseEffect(unsigned int) override {}
  void resumeEffect(unsigned int) override {}
  void stopAllEffects() override {}
  void pauseAllEffects() override {}
  void resumeAllEffects() override {}
  void setEffectsVolume(float) override {}

 private:
  /// Logs the missing backend once; gives back `result`.
  template <typename T>
  T complain(T result) {
    complain();
    return result;
  }
  void complain();

  bool m_complained = false;
};

}  // namespace engine
