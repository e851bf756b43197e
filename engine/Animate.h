#pragma once

#include "engine/ActionInterval.h"
#include "engine/Animation.h"

namespace engine {

/// Plays an animation on a sprite: frame i of n shows while the progress is
/// in [i/n, (i+1)/n) of a loop; the last frame stays at the end unless the
/// animation restores the original frame.
class Animate : public ActionInterval {
 public:
  /// Null when `animation` is null or has no frames.
  static Animate* create(Animation* animation);
  Animation* getAnimation() const { return m_animation; }

  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  FiniteTimeAction* reverse() const override;

 protected:
  ~Animate() override;

 private:
  Animation* m_animation = nullptr;    ///< retained
  SpriteFrame* m_originalFrame = nullptr;  ///< retained while running, when it is to be restored
  int m_shown = -1;
};

}  // namespace engine
