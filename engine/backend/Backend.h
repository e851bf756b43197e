#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Types.h"

namespace engine {

class Node;
class Texture2D;

/// A picture the backend holds; 0 is no picture (solid colour) or the window
/// as a render target.
using TextureId = std::uint32_t;

/// One corner of a triangle: window coordinates (origin bottom left, y up),
/// texture coordinates 0..1 (origin top left of the picture), and the colour
/// the picture is multiplied by.
struct Vertex {
  float x = 0.0f;
  float y = 0.0f;
  float u = 0.0f;
  float v = 0.0f;
  Color4B color;
};

/// One node's drawing: a list of triangles (three vertices each) over one
/// picture.
struct DrawCall {
  const Node* source = nullptr;      ///< the node that drew, for the headless record
  const Texture2D* texture = nullptr;  ///< null for solid colour
  TextureId textureId = 0;
  const Vertex* vertices = nullptr;
  int vertexCount = 0;
};

struct TextureInfo {
  TextureId id = 0;  ///< 0 when the picture could not be made
  int width = 0;
  int height = 0;
};

/// A font file, the face inside it and the size in pixels.
struct FontSpec {
  std::string path;
  int faceIndex = 0;
  float size = 12.0f;
};

/// Text already broken into lines and placed inside its box by the core, so
/// that both backends wrap and align alike.
struct TextLayout {
  struct Line {
    std::string text;
    float x = 0.0f;  ///< left edge of the line inside the box
    float y = 0.0f;  ///< top edge of the line, from the top of the box
  };
  std::vector<Line> lines;
  Size size;  ///< the box: the label's content size
  float lineHeight = 0.0f;
};

/// What the engine needs of a platform: pictures, text, drawing, sound and the
/// soft keyboard. The headless backend records and counts; the SDL backend
/// draws into a window. Everything runs on the main thread.
class Backend {
 public:
  virtual ~Backend() = default;

  /// "headless", or the SDL renderer's name.
  virtual std::string name() const = 0;

  // Pictures.
  virtual TextureInfo loadTexture(const std::string& path) = 0;
  /// `rgba` holds width x height pixels of 4 bytes, top row first.
  virtual TextureInfo createTexture(int width, int height, const std::uint8_t* rgba) = 0;
  virtual TextureInfo createTextTexture(const FontSpec& font, const TextLayout& layout) = 0;
  virtual TextureInfo createRenderTarget(int width, int height) = 0;
  /// Loads the picture of a texture again from its file (a lost GL context).
  virtual bool reloadTexture(TextureId id, const std::string& path) = 0;
  virtual void releaseTexture(TextureId id) = 0;

  // Text metrics, in pixels.
  virtual float measureText(const FontSpec& font, const std::string& utf8) = 0;
  virtual float lineHeight(const FontSpec& font) = 0;

  // Drawing.
  /// Starts drawing into `target` (0: the window), cleared to `clear` when given.
  virtual void beginTarget(TextureId target, const Color4B* clear) = 0;
  virtual void draw(const DrawCall& call) = 0;
  /// Clips later draws to `windowRect` (window coordinates, y up); null ends clipping.
  virtual void setScissor(const Rect* windowRect) = 0;
  /// Ends drawing into the current target; the window's frame is shown.
  virtual void endTarget() = 0;
  /// Writes the pixels of `target` (0: the window's last frame) as a PNG file.
  virtual bool savePicture(TextureId target, const std::string& path) = 0;

  /// Starts or stops keyboard text input for the IME-bound text field.
  virtual void setTextInputActive(bool active) = 0;

  // Sound. Volumes are 0..1; effect ids are never 0.
  virtual bool preloadMusic(const std::string& path) = 0;
  virtual void playMusic(const std::string& path, bool loop) = 0;
  virtual void stopMusic(bool releaseData) = 0;
  virtual void pauseMusic() = 0;
  virtual void resumeMusic() = 0;
  virtual void rewindMusic() = 0;
  virtual bool isMusicPlaying() = 0;
  virtual void setMusicVolume(float volume) = 0;
  virtual bool preloadEffect(const std::string& path) = 0;
  virtual void unloadEffect(const std::string& path) = 0;
  virtual unsigned int playEffect(const std::string& path, bool loop) = 0;
  virtual void stopEffect(unsigned int id) = 0;
  virtual void pauseEffect(unsigned int id) = 0;
  virtual void resumeEffect(unsigned int id) = 0;
  virtual void stopAllEffects() = 0;
  virtual void pauseAllEffects() = 0;
  virtual void resumeAllEffects() = 0;
  virtual void setEffectsVolume(float volume) = 0;
};

}  // namespace engine
