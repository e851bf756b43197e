/*
 * Defines the three kinds of weather as constant records, each built on the first call of its
 * function and shared from then on. A record holds pointers to the drawing functions rather than
 * drawn values, so scale, wait and fall can differ from particle to particle.
 */
#include "game/WeatherKind.h"

#include "engine/base/Random.h"
#include "game/GameSceneAnimationLayer.h"

namespace {

// For a non-negative random number the result is 0 to range - 1, so draw(30) ends at 29; range
// must not be 0.
long draw(long range) { return engine::nextCosmeticRandom() % range; }

// From 70 / 150, about 0.47, to 99 / 150 = 0.66.
float snowScale() { return static_cast<float>(draw(30) + 70) / 150.0f; }
float rainScale() { return static_cast<float>(draw(30) + 20) / 100.0f; }
float sakuraScale() { return static_cast<float>(draw(30) + 70) / 100.0f; }

// Flakes and petals drift: they wait whole seconds and fall slowly; drops
// come often and fall fast.
float slowWait() { return static_cast<float>(draw(5) + 5); }
// 2.00 to 4.99 seconds in steps of 0.01.
float slowFall() { return static_cast<float>(draw(300)) / 100.0f + 2.0f; }
float rainWait() { return static_cast<float>(draw(200)) / 100.0f + 1.5f; }
float rainFall() { return static_cast<float>(draw(100)) / 100.0f + 1.0f; }

}  // namespace

const WeatherKind& WeatherKind::snow() {
  static const WeatherKind kind{
      "snow", GameSceneAnimationLayer::kSnowTag, 50, Particle::Picture, "xuehua.png", snowScale, slowWait, slowFall};
  return kind;
}

const WeatherKind& WeatherKind::rain() {
  static const WeatherKind kind{
      "rain", GameSceneAnimationLayer::kRainTag, 100, Particle::Frame, "yudi.png", rainScale, rainWait, rainFall};
  return kind;
}

const WeatherKind& WeatherKind::sakura() {
  static const WeatherKind kind{
      "sakura", GameSceneAnimationLayer::kSakuraTag, 40, Particle::Petal, "petal_%02d.png", sakuraScale, slowWait,
      slowFall};
  return kind;
}
