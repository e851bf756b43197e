// The weather of the game scene: a layer of falling particles that shows
// for a minute, fades out and comes back half a minute later.
#include "engine/ActionFade.h"
#include "engine/ActionInstant.h"
#include "engine/ActionMove.h"
#include "engine/Animate.h"
#include "engine/CallFunc.h"
#include "engine/DelayTime.h"
#include "engine/Repeat.h"
#include "engine/Sequence.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "game/DesignPoint.h"
#include "game/FrameList.h"
#include "game/GameSceneAnimationLayer.h"
#include "game/WeatherKind.h"

using engine::memberCallback;

namespace {

constexpr float kShownSeconds = 60.0f;
constexpr float kFadeSeconds = 3.0f;
constexpr float kAbsentSeconds = 30.0f;

engine::Sprite* makeParticle(const WeatherKind& kind, engine::Animation* petalAnimation) {
  engine::Sprite* particle = nullptr;
  switch (kind.particle) {
    case WeatherKind::Particle::Picture:
      particle = engine::Sprite::create(kind.picture);
      break;
    case WeatherKind::Particle::Frame:
      particle = engine::Sprite::createWithSpriteFrameName(kind.picture);
      break;
    case WeatherKind::Particle::Petal:
      break;
  }
  // A missing picture (already logged) leaves an empty sprite that still
  // falls, so the weather keeps its shape.
  if (!particle) particle = engine::Sprite::create();
  if (kind.particle == WeatherKind::Particle::Petal) {
    if (engine::Animate* spin = engine::Animate::create(petalAnimation)) {
      particle->runAction(engine::RepeatForever::create(spin));
    }
    particle->setRotation(weather::kPetalRotation);
  }
  return particle;
}

}  // namespace

void GameSceneAnimationLayer::startWeather(const WeatherKind& kind) {
  engine::Node* host = weatherHost();
  if (!host) return;
  const int count = kind.baseCount + static_cast<int>(engine::nextCosmeticRandom() % 10);
  auto* layer = engine::Layer::create();
  // The fade-out of the layer reaches every particle.
  layer->setCascadeOpacityEnabled(true);
  host->addChild(layer, kWeatherZOrder, kind.tag);

  engine::Animation* petalAnimation = nullptr;
  if (kind.particle == WeatherKind::Particle::Petal) {
    petalAnimation =
        FrameList::createWithPattern(kind.picture, {1, 2, 3, 4, 5, 6})->animation(weather::kPetalSecondsPerFrame);
  }
  const int spacing = weather::particleSpacing(count);
  for (int i = 1; i <= count; ++i) {
    engine::Sprite* particle = makeParticle(kind, petalAnimation);
    const engine::Point start = designPoint(static_cast<float>(i * spacing), weather::kStartHeight);
    particle->setPosition(start);
    particle->setScale(kind.drawScale());
    const float wait = kind.drawWait();
    const float fall = kind.drawFall();
    const float drift = static_cast<float>(engine::nextCosmeticRandom() % 50 + 80);
    // Back to the start at once after each fall: the same actions serve
    // the particle for as long as the weather lasts.
    particle->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::DelayTime::create(wait), engine::MoveBy::create(fall, engine::Point(-drift, -weather::kFallHeight)),
         engine::Place::create(start)})));
    layer->addChild(particle, weather::kParticleZOrder);
  }
  engine::log("GameSceneAnimationLayer: %s starts with %d particles", kind.name, count);
}

bool GameSceneAnimationLayer::fadeOutWeather(const WeatherKind& kind) {
  engine::Node* host = getParent() ? getParent()->getParent() : nullptr;
  engine::Node* layer = host ? host->getChildByTag(kind.tag) : nullptr;
  if (!layer) return false;
  layer->runAction(engine::Sequence::create(
      {engine::FadeOut::create(kFadeSeconds),
       engine::CallFuncN::create(this, memberCallback<&GameSceneAnimationLayer::fadeOutCallback>())}));
  return true;
}

void GameSceneAnimationLayer::sceneSnow(float /*seconds*/) {
  startWeather(WeatherKind::snow());
  unschedule(memberCallback<&GameSceneAnimationLayer::sceneSnow>());
  scheduleOnce(memberCallback<&GameSceneAnimationLayer::stopSnow>(), kShownSeconds);
}

void GameSceneAnimationLayer::sceneRain(float /*seconds*/) {
  startWeather(WeatherKind::rain());
  unschedule(memberCallback<&GameSceneAnimationLayer::sceneRain>());
  scheduleOnce(memberCallback<&GameSceneAnimationLayer::stopRain>(), kShownSeconds);
}

void GameSceneAnimationLayer::sceneSakura(float /*seconds*/) {
  startWeather(WeatherKind::sakura());
  unschedule(memberCallback<&GameSceneAnimationLayer::sceneSakura>());
  scheduleOnce(memberCallback<&GameSceneAnimationLayer::stopSakura>(), kShownSeconds);
}

// When the weather has been taken away meanwhile (a new level was chosen),
// the cycle ends here.
void GameSceneAnimationLayer::stopSnow(float /*seconds*/) {
  const bool shown = fadeOutWeather(WeatherKind::snow());
  unschedule(memberCallback<&GameSceneAnimationLayer::stopSnow>());
  if (shown) scheduleOnce(memberCallback<&GameSceneAnimationLayer::sceneSnow>(), kAbsentSeconds);
}

void GameSceneAnimationLayer::stopRain(float /*seconds*/) {
  const bool shown = fadeOutWeather(WeatherKind::rain());
  unschedule(memberCallback<&GameSceneAnimationLayer::stopRain>());
  if (shown) scheduleOnce(memberCallback<&GameSceneAnimationLayer::sceneRain>(), kAbsentSeconds);
}

void GameSceneAnimationLayer::stopSakura(float /*seconds*/) {
  const bool shown = fadeOutWeather(WeatherKind::sakura());
  unschedule(memberCallback<&GameSceneAnimationLayer::stopSakura>());
  if (shown) scheduleOnce(memberCallback<&GameSceneAnimationLayer::sceneSakura>(), kAbsentSeconds);
}
