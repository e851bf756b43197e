/*
 * Builds the frame list that an animation plays. The ways of adding frames all pass through
 * addSpriteFrame, which takes one retain per entry, and the destructor gives each back.
 */
#include "engine/Animation.h"

#include "engine/TextureCache.h"

namespace engine {

Animation* Animation::create() {
  Animation* animation = new Animation();
  animation->autorelease();
  return animation;
}

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned int loops) {
  Animation* animation = create();
  // Null entries are dropped here, so they add nothing to the duration either.
  for (SpriteFrame* frame : frames) animation->addSpriteFrame(frame);
  animation->m_delayPerUnit = delayPerUnit;
  animation->m_loops = loops;
  return animation;
}

Animation::~Animation() {
  for (SpriteFrame* frame : m_frames) frame->release();
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
  if (!frame) return;
  // A frame listed twice is retained twice, matching the release per entry in the destructor.
  frame->retain();
  m_frames.push_back(frame);
}

void Animation::addSpriteFrameWithFileName(const std::string& filename) {
  Texture2D* texture = TextureCache::sharedTextureCache()->addImage(filename);
  if (!texture) return;
  const Size size = texture->getContentSize();
  addSpriteFrame(SpriteFrame::createWithTexture(texture, Rect(0, 0, size.width, size.height)));
}

}  // namespace engine
