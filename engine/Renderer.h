#pragma once

#include <vector>

#include "engine/AffineTransform.h"
#include "engine/backend/Backend.h"

namespace engine {

/// Turns the nodes' drawing into backend draw calls during one visit of a
/// scene: quads and triangle lists in window coordinates, and the scissor
/// rectangle of clipping containers.
class Renderer {
 public:
  explicit Renderer(Backend& backend) : m_backend(backend) {}

  /// A picture region drawn over the parallelogram `corners` (bottom left,
  /// bottom right, top left, top right) with texture coordinates `uv` in the
  /// same order.
  void drawQuad(const Node* source, const Texture2D* texture, const Point corners[4], const Point uv[4],
                const Color4B& color);
  /// Triangles (three vertices each), already in window coordinates.
  void drawTriangles(const Node* source, const Texture2D* texture, const std::vector<Vertex>& vertices);

  /// Clips what is drawn next to `windowRect` (intersected with any clipping
  /// already on) until the matching `popScissor`.
  void pushScissor(const Rect& windowRect);
  void popScissor();

  int drawCount() const { return m_drawCount; }
  Backend& backend() { return m_backend; }

 private:
  Backend& m_backend;
  std::vector<Rect> m_scissors;
  int m_drawCount = 0;
};

}  // namespace engine
