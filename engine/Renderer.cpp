/*
 * Turns quads and triangle lists into draw calls that go to the backend at once, counts them, and
 * keeps a stack of nested clip rectangles.
 */
#include "engine/Renderer.h"

#include <algorithm>

#include "engine/Texture2D.h"

namespace engine {
namespace {

TextureId idOf(const Texture2D* texture) { return texture ? texture->getId() : 0; }

}  // namespace

void Renderer::drawQuad(const Node* source, const Texture2D* texture, const Point corners[4], const Point uv[4],
                        const Color4B& color) {
  // Two triangles: (bl, br, tl) and (tl, br, tr).
  static const int order[6] = {0, 1, 2, 2, 1, 3};
  Vertex vertices[6];
  for (int i = 0; i < 6; ++i) {
    const int corner = order[i];
    vertices[i] = {corners[corner].x, corners[corner].y, uv[corner].x, uv[corner].y, color};
  }
  DrawCall call;
  call.source = source;
  call.texture = texture;
  call.textureId = idOf(texture);
  // Points at a local array, so the backend must use or copy the vertices before draw() returns.
  call.vertices = vertices;
  call.vertexCount = 6;
  m_backend.draw(call);
  ++m_drawCount;
}

void Renderer::drawTriangles(const Node* source, const Texture2D* texture, const std::vector<Vertex>& vertices) {
  if (vertices.size() < 3) return;
  DrawCall call;
  call.source = source;
  call.texture = texture;
  call.textureId = idOf(texture);
  call.vertices = vertices.data();
  // Integer division drops an incomplete last triangle: 8 vertices give 8 / 3 * 3 = 6.
  call.vertexCount = static_cast<int>(vertices.size() / 3 * 3);
  m_backend.draw(call);
  ++m_drawCount;
}

void Renderer::pushScissor(const Rect& windowRect) {
  Rect clip = windowRect;
  if (!m_scissors.empty()) {
    // A nested clip can only narrow the outer one: 80..150 inside 0..100 leaves 80..100. Clips
    // that do not meet get length 0 instead of a negative one.
    const Rect& outer = m_scissors.back();
    const float left = std::max(clip.origin.x, outer.origin.x);
    const float bottom = std::max(clip.origin.y, outer.origin.y);
    const float right = std::min(rectMaxX(clip), rectMaxX(outer));
    const float top = std::min(rectMaxY(clip), rectMaxY(outer));
    clip = Rect(left, bottom, std::max(0.0f, right - left), std::max(0.0f, top - bottom));
  }
  m_scissors.push_back(clip);
  // The address is into the vector and holds only until the next push or pop.
  m_backend.setScissor(&m_scissors.back());
}

void Renderer::popScissor() {
  if (m_scissors.empty()) return;
  m_scissors.pop_back();
  // Brings back the enclosing clip; null says that none is left.
  m_backend.setScissor(m_scissors.empty() ? nullptr : &m_scissors.back());
}

}  // namespace engine
