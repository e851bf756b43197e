#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/backend/Backend.h"

namespace engine {

/// What one node drew in a frame, as the headless backend records it.
struct DrawRecord {
  const Node* node = nullptr;          ///< compare only: the node may be gone
  const Texture2D* texture = nullptr;  ///< compare only; null for solid colour
  TextureId textureId = 0;
  TextureId target = 0;  ///< 0: the window
  Rect bounds;           ///< the box around the triangles, window coordinates
  Color4B color;         ///< the colour of the first vertex
  int vertexCount = 0;
  bool clipped = false;
  Rect clip;
};

/// A sound call, as the headless backend records it ("playMusic", path).
struct SoundRecord {
  std::string call;
  std::string path;
};

/// The backend for tests and tools: no window, no pixels, no sound. It knows
/// picture sizes from the files' headers, measures text with fixed advances
/// (half the font size for each character below U+0300, the full size for
/// wider scripts; lines 1.2 sizes high), records what each frame draws and
/// every sound call, and keeps the sound state a player would have. The
/// missing pixels and sound are each said once in the log.
class HeadlessBackend : public Backend {
 public:
  HeadlessBackend();
  /// The process's headless backend: the director's default.
  static HeadlessBackend& shared();

  std::string name() const override { return "headless"; }

  TextureInfo loadTexture(const std::string& path) override;
  TextureInfo createTexture(int width, int height, const std::uint8_t* rgba) override;
  TextureInfo createTextTexture(const FontSpec& font, const TextLayout& layout) override;
  TextureInfo createRenderTarget(int width, int height) override;
  bool reloadTexture(TextureId id, const std::string& path) override;
  void releaseTexture(TextureId id) override;
  float measureText(const FontSpec& font, const std::string& utf8) override;
  float lineHeight(const FontSpec& font) override;

  void beginTarget(TextureId target, const Color4B* clear) override;
  void draw(const DrawCall& call) override;
  void setScissor(const Rect* windowRect) override;
  void endTarget() override;
  /// Writes a transparent PNG of the target's size: the file exists for
  /// whoever reads it back, without pixels.
  bool savePicture(TextureId target, const std::string& path) override;

  void setTextInputActive(bool active) override { m_textInputActive = active; }

  bool preloadMusic(const std::string& path) override;
  void playMusic(const std::string& path, bool loop) override;
  void stopMusic(bool releaseData) override;
  void pauseMusic() override;
  void resumeMusic() override;
  void rewindMusic() override;
  bool isMusicPlaying() override { return m_musicPlaying && !m_musicPaused; }
  void setMusicVolume(float volume) override;
  bool preloadEffect(const std::string& path) override;
  void unloadEffect(const std::string& path) override;
  unsigned int playEffect(const std::string& path, bool loop) override;
  void stopEffect(unsigned int id) override;
  void pauseEffect(unsigned int id) override;
  void resumeEffect(unsigned int id) override;
  void stopAllEffects() override;
  void pauseAllEffects() override;
  void resumeAllEffects() override;
  void setEffectsVolume(float volume) override;

  // What a test reads.
  /// The draws of the last frame shown in the window, in drawing order.
  const std::vector<DrawRecord>& lastFrame() const { return m_lastFrame; }
  /// The draws into render targets since the last `clearRecords`.
  const std::vector<DrawRecord>& targetDraws() const { return m_targetDraws; }
  const std::vector<SoundRecord>& soundLog() const { return m_soundLog; }
  void clearRecords();
  const std::string& currentMusic() const { return m_music; }
  bool isMusicLooping() const { return m_musicLoop; }
  bool isMusicPaused() const { return m_musicPaused; }
  float musicVolume() const { return m_musicVolume; }
  float effectsVolume() const { return m_effectsVolume; }
  bool isTextInputActive() const { return m_textInputActive; }
  std::size_t liveTextureCount() const { return m_textures.size(); }
  /// The size of a live texture, (0, 0) when unknown.
  Size textureSize(TextureId id) const;
  /// The lines of a text texture, as laid out.
  const TextLayout* textLayout(TextureId id) const;

 private:
  struct TextureEntry {
    int width = 0;
    int height = 0;
    bool isText = false;
    TextLayout layout;
  };
  TextureInfo add(TextureEntry entry);
  void noteSound(const char* call, const std::string& path);

  std::map<TextureId, TextureEntry> m_textures;
  TextureId m_nextId = 1;
  std::vector<TextureId> m_targets;  ///< targets being drawn into, innermost last
  std::vector<DrawRecord> m_recording;
  std::vector<DrawRecord> m_lastFrame;
  std::vector<DrawRecord> m_targetDraws;
  bool m_clipped = false;
  Rect m_clip;
  bool m_textInputActive = false;
  bool m_saidNoPixels = false;
  bool m_saidNoSound = false;

  std::vector<SoundRecord> m_soundLog;
  std::string m_music;
  bool m_musicPlaying = false;
  bool m_musicPaused = false;
  bool m_musicLoop = false;
  float m_musicVolume = 1.0f;
  float m_effectsVolume = 1.0f;
  unsigned int m_nextEffectId = 1;
};

}  // namespace engine
