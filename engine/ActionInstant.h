#pragma once

#include "engine/Action.h"

namespace engine {

/// An action that happens at once: on its first step, or when a sequence
/// reaches it.
class ActionInstant : public FiniteTimeAction {
 public:
  bool isDone() const override { return true; }
  void step(float deltaSeconds) override;
};

class Show : public ActionInstant {
 public:
  static Show* create();
  void update(float t) override;
  FiniteTimeAction* reverse() const override;
};

class Hide : public ActionInstant {
 public:
  static Hide* create();
  void update(float t) override;
  FiniteTimeAction* reverse() const override;
};

class ToggleVisibility : public ActionInstant {
 public:
  static ToggleVisibility* create();
  void update(float t) override;
  FiniteTimeAction* reverse() const override;
};

/// Puts the node at a position.
class Place : public ActionInstant {
 public:
  static Place* create(const Point& position);
  void update(float t) override;

 private:
  Point m_position;
};

/// Mirrors a sprite horizontally (or not); other nodes are left alone.
class FlipX : public ActionInstant {
 public:
  static FlipX* create(bool flipped);
  void update(float t) override;
  FiniteTimeAction* reverse() const override;

 private:
  bool m_flipped = false;
};

class FlipY : public ActionInstant {
 public:
  static FlipY* create(bool flipped);
  void update(float t) override;
  FiniteTimeAction* reverse() const override;

 private:
  bool m_flipped = false;
};

/// Removes the node from its parent.
class RemoveSelf : public ActionInstant {
 public:
  static RemoveSelf* create(bool cleanup = true);
  void update(float t) override;

 private:
  bool m_cleanup = true;
};

}  // namespace engine
