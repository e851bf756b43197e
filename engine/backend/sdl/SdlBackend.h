#pragma once

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/backend/Backend.h"
#include "engine/backend/sdl/SdlRendererChoice.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;
struct _TTF_Font;
struct _Mix_Music;
struct Mix_Chunk;

namespace engine {

struct SdlWindowOptions {
  std::string title = "Lantern Valley";
  int width = 800;   ///< window units: the director's window size
  int height = 480;
  bool hidden = false;  ///< no window on the screen (tests)
  RendererKind renderer = RendererKind::Automatic;
};

/// The engine on SDL2: a window (or SDL's offscreen or dummy driver),
/// pictures through SDL2_image, text through SDL2_ttf, sound through
/// SDL2_mixer. Each frame is drawn into a canvas of the window size and
/// stretched onto the window, so a resized window scales the whole picture
/// and the last frame can always be saved. Consecutive draws of one picture
/// go to the renderer as one batch. Without a sound device the game runs
/// silent, which is said once in the log.
class SdlBackend : public Backend {
 public:
  /// Null, with the reason in `error`, when SDL or the window cannot start.
  static std::unique_ptr<SdlBackend> create(const SdlWindowOptions& options, std::string& error);
  ~SdlBackend() override;
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  std::string name() const override;
  SDL_Window* window() const { return m_window; }
  SDL_Renderer* renderer() const { return m_renderer; }
  bool hasAudio() const { return m_audioOpen; }
  /// The video and audio drivers SDL chose.
  std::string videoDriver() const;
  std::string audioDriver() const;
  /// Window coordinates of the real window to the director's window units.
  void windowToView(int x, int y, float& viewX, float& viewY) const;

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
  bool savePicture(TextureId target, const std::string& path) override;

  void setTextInputActive(bool active) override;

  bool preloadMusic(const std::string& path) override;
  void playMusic(const std::string& path, bool loop) override;
  void stopMusic(bool releaseData) override;
  void pauseMusic() override;
  void resumeMusic() override;
  void rewindMusic() override;
  bool isMusicPlaying() override;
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

 private:
  struct Picture {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
  };

  SdlBackend() = default;
  bool start(const SdlWindowOptions& options, std::string& error);
  void openAudio();
  TextureInfo keep(SDL_Texture* texture, int width, int height);
  _TTF_Font* font(const FontSpec& spec);
  _Mix_Music* music(const std::string& path);
  Mix_Chunk* chunk(const std::string& path);
  void flush();
  void applyScissor();
  int currentTargetHeight() const;
  void noteNoSound();

  SDL_Window* m_window = nullptr;
  SDL_Renderer* m_renderer = nullptr;
  Picture m_canvas;  ///< the window's frame, stretched onto the window
  int m_width = 800;
  int m_height = 480;
  std::map<TextureId, Picture> m_pictures;
  TextureId m_nextId = 1;
  std::vector<TextureId> m_targets;  ///< targets drawn into, innermost last (0: the canvas)
  std::vector<float> m_batch;        ///< SDL_Vertex by vertex: x, y, packed colour, u, v
  TextureId m_batchTexture = 0;
  bool m_clipped = false;
  Rect m_clip;
  std::map<std::tuple<std::string, int, int>, _TTF_Font*> m_fonts;

  bool m_audioOpen = false;
  bool m_saidNoSound = false;
  std::map<std::string, _Mix_Music*> m_music;
  std::map<std::string, Mix_Chunk*> m_chunks;
  std::string m_currentMusic;
  bool m_musicPaused = false;
};

}  // namespace engine
