/*
 * Builds frames that tie a region to its picture. The shorter factories end in the five-argument
 * createWithTexture, where the frame takes the reference that the destructor gives back.
 */
#include "engine/SpriteFrame.h"

#include "engine/TextureCache.h"

namespace engine {

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect) {
  // Untrimmed: no offset, and the original size is the region's own.
  return createWithTexture(texture, rect, false, Point(), rect.size);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Point& offset,
                                            const Size& originalSize) {
  // Also covers create() when addImage gives no picture.
  if (!texture) return nullptr;
  SpriteFrame* frame = new SpriteFrame();
  texture->retain();
  frame->m_texture = texture;
  frame->m_rect = rect;
  frame->m_rotated = rotated;
  frame->m_offset = offset;
  frame->m_originalSize = originalSize;
  frame->autorelease();
  return frame;
}

SpriteFrame* SpriteFrame::create(const std::string& filename, const Rect& rect) {
  return createWithTexture(TextureCache::sharedTextureCache()->addImage(filename), rect);
}

SpriteFrame::~SpriteFrame() {
  if (m_texture) m_texture->release();
}

}  // namespace engine
