#pragma once

#include <gtest/gtest.h>

#include "FakeSheets.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/backend/headless/HeadlessRunner.h"
#include "engine/base/Random.h"
#include "game/GameSceneAnimationLayer.h"

/// The headless engine with the stand-in sheets in its caches.
class AnimationTest : public ::testing::Test {
 protected:
  void SetUp() override { FakeSheets::install(); }
  void TearDown() override {
    engine::setRandomSource({});
    FakeSheets::uninstall();
  }

  engine::HeadlessRunner m_runner;
};

/// A game scene as the level screen builds it: the game scene layer, the
/// HUD inside it, and the scene animation layer under the HUD. Time counts
/// from the frame the scene starts running.
class SceneLayerTest : public AnimationTest {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  GameSceneAnimationLayer* show(int scene) {
    engine::Scene* root = engine::Scene::create();
    m_gameScene = engine::Layer::create();
    root->addChild(m_gameScene);
    m_hud = engine::Layer::create();
    m_gameScene->addChild(m_hud, 1, 10001);
    m_layer = GameSceneAnimationLayer::createWithScene(scene);
    if (m_layer) m_hud->addChild(m_layer, -1, GameSceneAnimationLayer::kTag);
    engine::Director* director = engine::Director::sharedDirector();
    if (director->getRunningScene()) {
      director->replaceScene(root);
    } else {
      director->runWithScene(root);
    }
    m_runner.frame(0.0f);
    m_time = 0.0;
    return m_layer;
  }

  /// Runs frames of `step` seconds until `seconds` have passed since `show`.
  void advanceTo(float seconds, float step = kFrame) {
    while (m_time < seconds - 1e-4) {
      m_runner.frame(step);
      m_time += step;
    }
  }

  engine::Node* weather(int tag) const { return m_gameScene->getChildByTag(tag); }
  int weatherLayerCount() const {
    int count = 0;
    for (int tag :
         {GameSceneAnimationLayer::kSakuraTag, GameSceneAnimationLayer::kRainTag, GameSceneAnimationLayer::kSnowTag}) {
      count += weather(tag) ? 1 : 0;
    }
    return count;
  }
  engine::Sprite* animal(std::size_t index) const {
    return dynamic_cast<engine::Sprite*>(m_layer->getChildren().at(index));
  }

  engine::Layer* m_gameScene = nullptr;
  engine::Layer* m_hud = nullptr;
  GameSceneAnimationLayer* m_layer = nullptr;
  double m_time = 0.0;
};
