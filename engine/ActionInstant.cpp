/*
 * Actions that make their whole change in a single step. step() ignores the frame time and calls
 * update(1), and each update ignores its progress value, so a caller may use either. Reversible
 * ones create a fresh action with the opposite effect.
 */
#include "engine/ActionInstant.h"

#include "engine/Sprite.h"

namespace engine {
namespace {

// Hands the new action to the autorelease pool; a caller that keeps it must retain it.
template <class T>
T* made(T* action) {
  action->autorelease();
  return action;
}

}  // namespace

void ActionInstant::step(float /*deltaSeconds*/) { update(1.0f); }

Show* Show::create() { return made(new Show()); }
void Show::update(float /*t*/) { m_target->setVisible(true); }
FiniteTimeAction* Show::reverse() const { return Hide::create(); }

Hide* Hide::create() { return made(new Hide()); }
void Hide::update(float /*t*/) { m_target->setVisible(false); }
FiniteTimeAction* Hide::reverse() const { return Show::create(); }

ToggleVisibility* ToggleVisibility::create() { return made(new ToggleVisibility()); }
// Depends on the current state, so a second update undoes the first; the other actions here can be
// repeated without changing the result.
void ToggleVisibility::update(float /*t*/) { m_target->setVisible(!m_target->isVisible()); }
FiniteTimeAction* ToggleVisibility::reverse() const { return ToggleVisibility::create(); }

Place* Place::create(const Point& position) {
  Place* action = new Place();
  action->m_position = position;
  return made(action);
}
void Place::update(float /*t*/) { m_target->setPosition(m_position); }

FlipX* FlipX::create(bool flipped) {
  FlipX* action = new FlipX();
  action->m_flipped = flipped;
  return made(action);
}
void FlipX::update(float /*t*/) {
  // Only sprites can be flipped; on another kind of node the action does nothing.
  if (auto* sprite = dynamic_cast<Sprite*>(m_target)) sprite->setFlipX(m_flipped);
}
// Sets the opposite flag rather than recalling how the sprite was before.
FiniteTimeAction* FlipX::reverse() const { return FlipX::create(!m_flipped); }

FlipY* FlipY::create(bool flipped) {
  FlipY* action = new FlipY();
  action->m_flipped = flipped;
  return made(action);
}
void FlipY::update(float /*t*/) {
  if (auto* sprite = dynamic_cast<Sprite*>(m_target)) sprite->setFlipY(m_flipped);
}
FiniteTimeAction* FlipY::reverse() const { return FlipY::create(!m_flipped); }

RemoveSelf* RemoveSelf::create(bool cleanup) {
  RemoveSelf* action = new RemoveSelf();
  action->m_cleanup = cleanup;
  return made(action);
}
// Kept as the last use of the target, since removal may release the node.
void RemoveSelf::update(float /*t*/) { m_target->removeFromParentAndCleanup(m_cleanup); }

}  // namespace engine
