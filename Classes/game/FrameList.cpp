/*
 * Builds reference-counted lists of cached sprite frames and turns them into animations or actions
 * at a speed chosen per call. Each stored frame is retained once per entry and released once per
 * entry in the destructor, so a repeated frame stays balanced.
 */
#include "game/FrameList.h"

#include <cstdio>

#include "engine/Animation.h"
#include "engine/SpriteFrameCache.h"

FrameList* FrameList::create() {
  auto* list = new FrameList();
  list->autorelease();
  return list;
}

FrameList* FrameList::createWithPattern(const char* pattern, std::initializer_list<int> numbers) {
  FrameList* list = create();
  for (int number : numbers) {
    // The name is cut at 63 characters, and a cut name would miss the cache. Repeated numbers are
    // kept, so {1, 2, 1} gives three entries.
    char name[64];
    std::snprintf(name, sizeof name, pattern, number);
    list->addFrameNamed(name);
  }
  return list;
}

FrameList::~FrameList() {
  for (engine::SpriteFrame* frame : m_frames) frame->release();
}

bool FrameList::addFrameNamed(const std::string& name) {
  // The cache logs a missing name itself, once.
  engine::SpriteFrame* frame = engine::SpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(name);
  if (!frame) return false;
  addFrame(frame);
  return true;
}

void FrameList::addFrame(engine::SpriteFrame* frame) {
  if (!frame) return;
  frame->retain();
  m_frames.push_back(frame);
}

engine::Animation* FrameList::animation(float secondsPerFrame) const {
  return engine::Animation::createWithSpriteFrames(m_frames, secondsPerFrame);
}

engine::Animate* FrameList::animate(float secondsPerFrame) const {
  return engine::Animate::create(animation(secondsPerFrame));
}
