/*
 * Holds a region of a picture with its trim offset and flips, and turns them into a textured quad.
 * The `create` functions run through the init overloads, which narrow a file name to a texture and
 * region, or a frame name to a frame, and then call the setters. Setters note a scene change only
 * for values that differ. On a visit, `draw` builds the quad in the sprite's own space, transforms
 * its corners and passes it to the renderer.
 */
#include "engine/Sprite.h"

#include "engine/Renderer.h"
#include "engine/SceneChanges.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"

#include <utility>

namespace engine {

Sprite* Sprite::create() { return engine::create<Sprite>(); }

Sprite* Sprite::create(const std::string& filename) {
  // The cast picks one overload; the bare member name would be ambiguous as a template argument.
  return createWith<Sprite>(static_cast<bool (Sprite::*)(const std::string&)>(&Sprite::initWithFile), filename);
}

Sprite* Sprite::create(const std::string& filename, const Rect& rect) {
  return createWith<Sprite>(static_cast<bool (Sprite::*)(const std::string&, const Rect&)>(&Sprite::initWithFile),
                            filename, rect);
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
  return createWith<Sprite>(static_cast<bool (Sprite::*)(Texture2D*)>(&Sprite::initWithTexture), texture);
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect) {
  return createWith<Sprite>(static_cast<bool (Sprite::*)(Texture2D*, const Rect&)>(&Sprite::initWithTexture),
                            texture, rect);
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) { return createWith<Sprite>(&Sprite::initWithSpriteFrame, frame); }

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
  return createWith<Sprite>(&Sprite::initWithSpriteFrameName, frameName);
}

Sprite::~Sprite() {
  if (m_texture) m_texture->release();
}

bool Sprite::init() {
  m_anchorPoint = Point(0.5f, 0.5f);
  return true;
}

bool Sprite::initWithFile(const std::string& filename) {
  Texture2D* texture = TextureCache::sharedTextureCache()->addImage(filename);
  // A texture that could not be had makes the init fail before the sprite is touched.
  return texture && initWithTexture(texture);
}

bool Sprite::initWithFile(const std::string& filename, const Rect& rect) {
  Texture2D* texture = TextureCache::sharedTextureCache()->addImage(filename);
  return texture && initWithTexture(texture, rect);
}

bool Sprite::initWithTexture(Texture2D* texture) {
  if (!texture) return false;
  // The whole picture becomes the region. The call is virtual, so a subclass that overrides the
  // region overload sees this path too.
  return initWithTexture(texture, Rect(0, 0, texture->getContentSize().width, texture->getContentSize().height));
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect) {
  // Qualified: a subclass's own init must not run inside this one.
  if (!texture || !Sprite::init()) return false;
  setTexture(texture);
  setTextureRect(rect);
  return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
  if (!frame || !Sprite::init()) return false;
  setDisplayFrame(frame);
  return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& frameName) {
  // A null frame from the cache is turned into a failed init there.
  return initWithSpriteFrame(SpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frameName));
}

// Replaces the picture only: region and content size stay, so a picture with another layout needs
// `setTextureRect` as well. Null is accepted and leaves the sprite empty.
void Sprite::setTexture(Texture2D* texture) {
  if (texture == m_texture) return;
  // Retained before the old one is released, so the new texture stays alive even if the old one's
  // release drops other references.
  if (texture) texture->retain();
  if (m_texture) m_texture->release();
  m_texture = texture;
  noteSceneChange();
}

void Sprite::setTextureRect(const Rect& rect) { setTextureRect(rect, false, rect.size); }

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
  assignChanged(m_rect, rect);
  assignChanged(m_rectRotated, rotated);
  assignChanged(m_frameOffset, Point());
  setContentSize(untrimmedSize);
}

void Sprite::setDisplayFrame(SpriteFrame* frame) {
  if (!frame) {
    log("engine: a sprite was given no frame; it keeps what it shows");
    return;
  }
  setTexture(frame->getTexture());
  setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
  // Must follow `setTextureRect`, which resets the offset to zero.
  assignChanged(m_frameOffset, frame->getOffset());
}

SpriteFrame* Sprite::displayFrame() const {
  // The current content size goes in as the untrimmed size, so a size set by hand since the last
  // frame is part of the result.
  return SpriteFrame::createWithTexture(m_texture, m_rect, m_rectRotated, m_frameOffset, m_contentSize);
}

void Sprite::setFlipX(bool flipped) { assignChanged(m_flipX, flipped); }

void Sprite::setFlipY(bool flipped) { assignChanged(m_flipY, flipped); }

bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const {
  // Only picture and region are compared; offset, rotation and untrimmed size play no part.
  return frame && frame->getTexture() == m_texture && frame->getRect() == m_rect;
}

// Flipping mirrors the trim offset as well as the picture. With a content width of 100, a region
// width of 60 and an offset of 5, the quad spans 25 to 85; flipped, it spans 15 to 75, its mirror
// image within the box.
void Sprite::quad(Point corners[4], Point uv[4]) const {
  // The region sits inside the untrimmed box, moved by the trim offset.
  const float offsetX = (m_flipX ? -m_frameOffset.x : m_frameOffset.x) + (m_contentSize.width - m_rect.size.width) / 2;
  const float offsetY = (m_flipY ? -m_frameOffset.y : m_frameOffset.y) + (m_contentSize.height - m_rect.size.height) / 2;
  const float right = offsetX + m_rect.size.width;
  const float top = offsetY + m_rect.size.height;
  corners[0] = Point(offsetX, offsetY);
  corners[1] = Point(right, offsetY);
  corners[2] = Point(offsetX, top);
  corners[3] = Point(right, top);

  // Pixels are divided by the picture size to give texture coordinates; with no texture, 1 avoids
  // dividing by zero and leaves them in pixels.
  const float textureWidth = m_texture ? static_cast<float>(m_texture->getPixelsWide()) : 1.0f;
  const float textureHeight = m_texture ? static_cast<float>(m_texture->getPixelsHigh()) : 1.0f;
  if (m_rectRotated) {
    // The region's size is the shown one, so width and height trade places in the picture: a 30 by
    // 50 region at (10, 20) covers x 10 to 60 and y 20 to 50.
    float left = m_rect.origin.x / textureWidth;
    float rightU = (m_rect.origin.x + m_rect.size.height) / textureWidth;
    float topV = m_rect.origin.y / textureHeight;
    float bottomV = (m_rect.origin.y + m_rect.size.width) / textureHeight;
    // Shown x runs along the picture's v here, so the horizontal flip swaps v and the vertical one
    // swaps u.
    if (m_flipX) std::swap(topV, bottomV);
    if (m_flipY) std::swap(left, rightU);
    // Turned 90 degrees clockwise in the picture: the shown bottom-left is the
    // stored top-left.
    uv[0] = Point(left, topV);
    uv[1] = Point(left, bottomV);
    uv[2] = Point(rightU, topV);
    uv[3] = Point(rightU, bottomV);
  } else {
    float left = m_rect.origin.x / textureWidth;
    float rightU = (m_rect.origin.x + m_rect.size.width) / textureWidth;
    // Picture rows count downwards while corner y counts up, so the bottom corners take the larger
    // v. In a picture 256 pixels high, y = 64 with height 32 gives 0.25 at the top and 0.375 at
    // the bottom.
    float topV = m_rect.origin.y / textureHeight;
    float bottomV = (m_rect.origin.y + m_rect.size.height) / textureHeight;
    if (m_flipX) std::swap(left, rightU);
    if (m_flipY) std::swap(topV, bottomV);
    uv[0] = Point(left, bottomV);
    uv[1] = Point(rightU, bottomV);
    uv[2] = Point(left, topV);
    uv[3] = Point(rightU, topV);
  }
}

void Sprite::draw(Renderer& renderer, const AffineTransform& toWorld) {
  // Without a picture or at zero displayed opacity, no draw call is made.
  if (!m_texture || m_displayedOpacity == 0) return;
  Point corners[4];
  Point uv[4];
  quad(corners, uv);
  // Each corner is transformed separately, so a turned or skewed sprite keeps its true shape
  // instead of becoming an upright box.
  for (Point& corner : corners) corner = toWorld.apply(corner);
  renderer.drawQuad(this, m_texture, corners, uv,
                    Color4B(m_displayedColor.r, m_displayedColor.g, m_displayedColor.b, m_displayedOpacity));
}

}  // namespace engine
