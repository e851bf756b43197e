/*
 * Actions that animate a node's opacity, colour or visibility from progress alone. Those that
 * begin at the node's current look record it in startWithTarget, and each update computes the
 * value afresh from the start, so skipped frames leave no error behind. Blink also restores the
 * recorded visibility when it ends or is stopped.
 */
#include "engine/ActionFade.h"

#include <cmath>

namespace engine {
namespace {

// Clamps first, because converting an out-of-range float to a byte is undefined and eased progress
// can overshoot. Fractions are cut off: 127.5 becomes 127.
std::uint8_t toByte(float value) {
  if (value <= 0.0f) return 0;
  if (value >= 255.0f) return 255;
  return static_cast<std::uint8_t>(value);
}

// Works downwards too: from 200 to 100 at t = 0.25 gives 175.
std::uint8_t lerp(std::uint8_t from, std::uint8_t to, float t) {
  return toByte(static_cast<float>(from) + (static_cast<float>(to) - static_cast<float>(from)) * t);
}

}  // namespace

FadeIn* FadeIn::create(float duration) {
  FadeIn* action = new FadeIn();
  action->initWithDuration(duration);
  action->autorelease();
  return action;
}

// Ignores the node's own opacity, so a half-opaque node jumps to 0 at t = 0.
void FadeIn::update(float t) { m_target->setOpacity(toByte(255.0f * t)); }

FiniteTimeAction* FadeIn::reverse() const { return FadeOut::create(m_duration); }

FadeOut* FadeOut::create(float duration) {
  FadeOut* action = new FadeOut();
  action->initWithDuration(duration);
  action->autorelease();
  return action;
}

void FadeOut::update(float t) { m_target->setOpacity(toByte(255.0f * (1.0f - t))); }

FiniteTimeAction* FadeOut::reverse() const { return FadeIn::create(m_duration); }

FadeTo* FadeTo::create(float duration, std::uint8_t opacity) {
  FadeTo* action = new FadeTo();
  action->initWithDuration(duration);
  action->m_to = opacity;
  action->autorelease();
  return action;
}

void FadeTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // Read at each start, so a repeated run fades from the opacity of that moment.
  m_from = target->getOpacity();
}

void FadeTo::update(float t) { m_target->setOpacity(lerp(m_from, m_to, t)); }

TintTo* TintTo::create(float duration, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  TintTo* action = new TintTo();
  action->initWithDuration(duration);
  action->m_to = Color3B(red, green, blue);
  action->autorelease();
  return action;
}

void TintTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  m_from = target->getColor();
}

void TintTo::update(float t) {
  m_target->setColor(Color3B(lerp(m_from.r, m_to.r, t), lerp(m_from.g, m_to.g, t), lerp(m_from.b, m_to.b, t)));
}

Blink* Blink::create(float duration, int times) {
  Blink* action = new Blink();
  action->initWithDuration(duration);
  // At least one blink, since update divides by the count.
  action->m_times = times > 0 ? times : 1;
  action->autorelease();
  return action;
}

void Blink::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  m_originalVisible = target->isVisible();
}

// Each slice is hidden in its first half and visible in its second. With two blinks a slice is
// 0.5: t = 0.1 hides, 0.3 shows, 0.6 hides again.
void Blink::update(float t) {
  if (t >= 1.0f) {
    m_target->setVisible(m_originalVisible);
    return;
  }
  const float slice = 1.0f / static_cast<float>(m_times);
  m_target->setVisible(std::fmod(t, slice) > slice / 2.0f);
}

void Blink::stop() {
  // Covers a stop in a hidden half. It must precede the base call, which clears the target.
  if (m_target) m_target->setVisible(m_originalVisible);
  ActionInterval::stop();
}

FiniteTimeAction* Blink::reverse() const { return Blink::create(m_duration, m_times); }

}  // namespace engine
