/*
 * Plays an animation by turning the action's progress into a frame index and setting that frame on
 * the sprite. Starting records the sprite's frame if it is to be restored, and stop puts it back.
 * A target that is not a sprite is left alone.
 */
#include "engine/Animate.h"

#include <algorithm>
#include <cmath>

#include "engine/Sprite.h"

namespace engine {

Animate* Animate::create(Animation* animation) {
  if (!animation || animation->getFrames().empty()) return nullptr;
  Animate* animate = new Animate();
  animation->retain();
  animate->m_animation = animation;
  // Zero loops count as one. Four frames of 0.1 seconds with 2 loops last 0.8 seconds.
  animate->initWithDuration(animation->getDuration() * static_cast<float>(std::max(1u, animation->getLoops())));
  animate->autorelease();
  return animate;
}

Animate::~Animate() {
  if (m_originalFrame) m_originalFrame->release();
  if (m_animation) m_animation->release();
}

void Animate::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // No index equals -1, so the first update sets a frame even when the action is run again.
  m_shown = -1;
  if (m_originalFrame) {
    m_originalFrame->release();
    m_originalFrame = nullptr;
  }
  auto* sprite = dynamic_cast<Sprite*>(target);
  if (sprite && m_animation->getRestoreOriginalFrame() && sprite->getTexture()) {
    m_originalFrame = sprite->displayFrame();
    m_originalFrame->retain();
  }
}

void Animate::stop() {
  auto* sprite = dynamic_cast<Sprite*>(m_target);
  if (sprite && m_originalFrame) sprite->setDisplayFrame(m_originalFrame);
  ActionInterval::stop();
}

void Animate::update(float t) {
  auto* sprite = dynamic_cast<Sprite*>(m_target);
  if (!sprite) return;
  const auto& frames = m_animation->getFrames();
  const int count = static_cast<int>(frames.size());
  const float loops = static_cast<float>(std::max(1u, m_animation->getLoops()));
  float loopProgress = t * loops;
  int index;
  // At the very end the fraction of the loop would be 0 and show the first frame again.
  if (t >= 1.0f) {
    index = count - 1;
  } else {
    loopProgress -= std::floor(loopProgress);
    // With 2 loops of 4 frames, t = 0.375 gives a loop progress of 0.75 and index 3.
    index = std::min(count - 1, static_cast<int>(loopProgress * static_cast<float>(count)));
  }
  if (index != m_shown) {
    sprite->setDisplayFrame(frames[static_cast<std::size_t>(index)]);
    m_shown = index;
  }
}

FiniteTimeAction* Animate::reverse() const {
  std::vector<SpriteFrame*> frames(m_animation->getFrames().rbegin(), m_animation->getFrames().rend());
  Animation* reversed =
      Animation::createWithSpriteFrames(frames, m_animation->getDelayPerUnit(), m_animation->getLoops());
  reversed->setRestoreOriginalFrame(m_animation->getRestoreOriginalFrame());
  return Animate::create(reversed);
}

}  // namespace engine
