#pragma once

#include <string>

#include "engine/Sprite.h"

namespace engine {

/// An off-screen picture that nodes are drawn into, saved as a PNG file:
/// `begin()`, `render(node)` for each node to draw (with its place in the
/// scene), `end()`, then `saveToFile`.
class RenderTexture : public Node {
 public:
  /// Null when the backend cannot make the picture.
  static RenderTexture* create(int width, int height);
  bool initWithSize(int width, int height);

  /// Starts drawing into the picture, cleared to transparent.
  void begin();
  void beginWithClear(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a);
  /// Draws `node` and its children where the scene would place them.
  void render(Node* node);
  void end();

  /// Writes the picture as PNG; a relative path is taken under the writable
  /// path. False (logged) when the file cannot be written.
  bool saveToFile(const std::string& path);
  Texture2D* getTexture() const { return m_texture; }
  /// A sprite showing the picture, for drawing it in a scene.
  Sprite* getSprite() const { return m_sprite; }

 protected:
  ~RenderTexture() override;

 private:
  Texture2D* m_texture = nullptr;  ///< retained
  Sprite* m_sprite = nullptr;      ///< a child
  bool m_drawing = false;
};

}  // namespace engine
