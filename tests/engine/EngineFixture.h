#pragma once

#include <gtest/gtest.h>

#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/backend/headless/HeadlessRunner.h"

/// A running scene on the headless backend, taken down after each test.
class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_scene = engine::Scene::create();
    engine::Director::sharedDirector()->runWithScene(m_scene);
    m_runner.frame(0.0f);
  }

  engine::HeadlessRunner m_runner;
  engine::Scene* m_scene = nullptr;
};
