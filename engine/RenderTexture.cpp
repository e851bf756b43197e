/*
 * Draws nodes into an off-screen texture through the director's backend and shows that texture
 * with a child sprite. m_drawing pairs each beginTarget() with one endTarget(): render() does
 * nothing outside such a pair, and starting again or saving closes an open picture first.
 */
#include "engine/RenderTexture.h"

#include "engine/Director.h"
#include "engine/Renderer.h"
#include "engine/SceneChanges.h"
#include "engine/base/Create.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"

namespace engine {

RenderTexture* RenderTexture::create(int width, int height) {
  return createWith<RenderTexture>(&RenderTexture::initWithSize, width, height);
}

bool RenderTexture::initWithSize(int width, int height) {
  Texture2D* texture = Texture2D::createRenderTarget(width, height);
  if (!texture) return false;
  // Taken and stored before the sprite is made, so the destructor gives the reference back even if
  // the next step fails.
  texture->retain();
  m_texture = texture;
  m_sprite = Sprite::createWithTexture(texture);
  if (!m_sprite) return false;
  addChild(m_sprite);
  setContentSize(texture->getContentSize());
  m_sprite->setAnchorPoint(Point(0, 0));
  return true;
}

RenderTexture::~RenderTexture() {
  if (m_texture) m_texture->release();
}

void RenderTexture::begin() { beginWithClear(0, 0, 0, 0); }

void RenderTexture::beginWithClear(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
  if (m_drawing) end();
  const Color4B clear(r, g, b, a);
  Director::sharedDirector()->getBackend().beginTarget(m_texture->getId(), &clear);
  m_drawing = true;
}

void RenderTexture::render(Node* node) {
  if (!m_drawing || !node) return;
  // A fresh renderer has an empty scissor stack, so clips pushed on another renderer do not narrow
  // the ones pushed here.
  Renderer renderer(Director::sharedDirector()->getBackend());
  const AffineTransform parent =
      node->getParent() ? node->getParent()->nodeToWorldTransform() : AffineTransform::identity();
  node->visit(renderer, parent);
}

void RenderTexture::end() {
  if (!m_drawing) return;
  Director::sharedDirector()->getBackend().endTarget();
  m_drawing = false;
  // What the picture shows changed, wherever a sprite shows it.
  noteSceneChange();
}

bool RenderTexture::saveToFile(const std::string& path) {
  if (m_drawing) end();
  // The two parts are joined without a separator, so the writable path has to end with one.
  const std::string fullPath = !path.empty() && path[0] == '/' ? path : FileUtils::getWritablePath() + path;
  if (!Director::sharedDirector()->getBackend().savePicture(m_texture->getId(), fullPath)) {
    log("engine: cannot save the picture %s", fullPath.c_str());
    return false;
  }
  return true;
}

}  // namespace engine
