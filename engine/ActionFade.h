#pragma once

#include "engine/ActionInterval.h"

namespace engine {

/// Fades the node from transparent to opaque.
class FadeIn : public ActionInterval {
 public:
  static FadeIn* create(float duration);
  void update(float t) override;
  FiniteTimeAction* reverse() const override;
};

/// Fades the node from opaque to transparent.
class FadeOut : public ActionInterval {
 public:
  static FadeOut* create(float duration);
  void update(float t) override;
  FiniteTimeAction* reverse() const override;
};

/// Fades the node from its opacity to `opacity`.
class FadeTo : public ActionInterval {
 public:
  static FadeTo* create(float duration, std::uint8_t opacity);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  std::uint8_t m_from = 255;
  std::uint8_t m_to = 255;
};

/// Changes the node's colour to `color`.
class TintTo : public ActionInterval {
 public:
  static TintTo* create(float duration, std::uint8_t red, std::uint8_t green, std::uint8_t blue);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  Color3B m_from;
  Color3B m_to;
};

/// Blinks the node `times` times, leaving it as visible as it was.
class Blink : public ActionInterval {
 public:
  static Blink* create(float duration, int times);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  void stop() override;
  FiniteTimeAction* reverse() const override;

 private:
  int m_times = 1;
  bool m_originalVisible = true;
};

}  // namespace engine
