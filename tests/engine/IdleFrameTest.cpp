// A frame in which nothing on the screen changed is not drawn again; every
// kind of change is.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/ActionMove.h"
#include "engine/DelayTime.h"
#include "engine/LabelTTF.h"
#include "engine/Sprite.h"

namespace {

// Starts each test from a screen that is already drawn, and counts how many frames a step causes
// to be drawn.
class IdleFrameTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    m_sprite = engine::Sprite::create();
    m_label = engine::LabelTTF::create("Level 3", "", 20.0f);
    m_scene->addChild(m_sprite);
    m_scene->addChild(m_label);
    // Draws the two new children now; otherwise the first measured frame would count them as a
    // change.
    m_runner.frame();
  }

  /// Frames drawn while `step` runs and one frame follows.
  unsigned int drawnAfter(const std::function<void()>& step) {
    // The counter is a running total, so only the difference says what the step caused.
    const unsigned int before = director()->getDrawnFrames();
    step();
    m_runner.frame();
    return director()->getDrawnFrames() - before;
  }

  static engine::Director* director() { return engine::Director::sharedDirector(); }

  engine::Sprite* m_sprite = nullptr;
  engine::LabelTTF* m_label = nullptr;
};

TEST_F(IdleFrameTest, AnUnchangedFrameIsNotDrawn) {
  EXPECT_EQ(drawnAfter([] {}), 0u);
  EXPECT_EQ(drawnAfter([this] { m_sprite->setPosition(m_sprite->getPosition()); }), 0u)
      << "setting what a node already has changes nothing";
  EXPECT_EQ(drawnAfter([this] { m_label->setString("Level 3"); }), 0u);
}

TEST_F(IdleFrameTest, EveryKindOfChangeIsDrawn) {
  // The entries run in this order on the same nodes, and their effects add up. The label's text
  // has to change before the label is removed, and from "hidden" on the sprite stays invisible,
  // yet flipping and reordering it still count as changes.
  const std::vector<std::pair<std::string, std::function<void()>>> changes = {
      {"moved", [this] { m_sprite->setPosition(10, 20); }},
      {"scaled", [this] { m_sprite->setScale(2.0f); }},
      {"turned", [this] { m_sprite->setRotation(30.0f); }},
      {"faded", [this] { m_sprite->setOpacity(100); }},
      {"tinted", [this] { m_sprite->setColor(engine::Color3B(255, 0, 0)); }},
      {"hidden", [this] { m_sprite->setVisible(false); }},
      {"flipped", [this] { m_sprite->setFlipX(true); }},
      {"text", [this] { m_label->setString("Level 4"); }},
      {"added", [this] { m_scene->addChild(engine::Sprite::create()); }},
      {"reordered", [this] { m_sprite->setZOrder(5); }},
      {"removed", [this] { m_scene->removeChild(m_label); }},
      {"asked", [] { director()->requestRedraw(); }},
  };
  for (const auto& change : changes) {
    EXPECT_EQ(drawnAfter(change.second), 1u) << change.first;
    // The second, empty step shows that a change is drawn once and does not leave the screen
    // marked as changed.
    EXPECT_EQ(drawnAfter([] {}), 0u) << "and the frame after " << change.first << " is idle again";
  }
}

TEST_F(IdleFrameTest, FramesAreDrawnWhileAnActionRuns) {
  // A delay alters nothing visible, so any drawing comes from the running action itself.
  m_sprite->runAction(engine::DelayTime::create(0.1f));
  unsigned int drawn = 0;
  // The twelve frames have to outlast the 0.1 s delay, because the last check expects an idle
  // screen.
  for (int frame = 0; frame < 12; ++frame) drawn += drawnAfter([] {});
  EXPECT_GE(drawn, 6u) << "a running action is a changing screen";
  EXPECT_EQ(drawnAfter([] {}), 0u) << "once it is over the screen is idle";
}

}  // namespace
