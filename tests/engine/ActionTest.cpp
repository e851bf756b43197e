/*
 * Runs actions on sprites through the headless runner in frames of chosen length and compares the
 * node after a frame with worked values. The first frame after runAction only starts an action at
 * progress 0, so one second in steps of 0.25 s takes five frames. A table covers single actions
 * and eases, and the other tests cover combined actions, tags, nodes outside the scene,
 * self-removal, sprite animation and the lifetime of callback targets.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ActionEase.h"
#include "engine/ActionFade.h"
#include "engine/ActionInstant.h"
#include "engine/ActionJump.h"
#include "engine/ActionMove.h"
#include "engine/ActionRotate.h"
#include "engine/ActionScale.h"
#include "engine/Animate.h"
#include "engine/CallFunc.h"
#include "engine/DelayTime.h"
#include "engine/Repeat.h"
#include "engine/Sequence.h"
#include "engine/Spawn.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "EngineFixture.h"

namespace {

using namespace engine;

class ActionTest : public EngineTest {
 protected:
  // Gives a sprite that is already in the running scene, because actions do not advance on a node
  // outside it. The scene keeps the sprite, so callers need no release.
  Sprite* addSprite() {
    Sprite* sprite = Sprite::create();
    m_scene->addChild(sprite);
    return sprite;
  }
};

TEST_F(ActionTest, EachActionHasItsValueAtChosenFrames) {
  // Frames of 0.25 s; the first frame after the start shows progress 0.
  struct Case {
    const char* what;
    // A factory, so that each case gets a new action just before it runs.
    std::function<Action*()> make;
    std::function<float(Node*)> read;
    // Its length also decides how many frames the case runs.
    std::vector<float> perFrame;
  } cases[] = {
      {"move by", [] { return MoveBy::create(1, Point(100, 0)); }, [](Node* n) { return n->getPositionX(); },
       {0, 25, 50, 75, 100}},
      {"move to", [] { return MoveTo::create(1, Point(0, -40)); }, [](Node* n) { return n->getPositionY(); },
       {0, -10, -20, -30, -40}},
      {"jump by, two hops", [] { return JumpBy::create(1, Point(100, 0), 40, 2); },
       [](Node* n) { return n->getPositionY(); }, {0, 40, 0, 40, 0}},
      {"jump to ends on the spot", [] { return JumpTo::create(1, Point(80, 20), 30, 1); },
       [](Node* n) { return n->getPositionX() + n->getPositionY(); }, {0, 25 + 22.5f, 50 + 30, 75 + 22.5f, 100}},
      {"scale to", [] { return ScaleTo::create(1, 3); }, [](Node* n) { return n->getScaleY(); },
       {1, 1.5f, 2, 2.5f, 3}},
      {"scale by", [] { return ScaleBy::create(1, 0.5f, 2); }, [](Node* n) { return n->getScaleY(); },
       {1, 1.25f, 1.5f, 1.75f, 2}},
      {"rotate by", [] { return RotateBy::create(1, 360); }, [](Node* n) { return n->getRotation(); },
       {0, 90, 180, 270, 360}},
      {"rotate to goes the short way", [] { return RotateTo::create(1, 270); }, [](Node* n) { return n->getRotation(); },
       {0, -22.5f, -45, -67.5f, -90}},
      {"fade out", [] { return FadeOut::create(1); }, [](Node* n) { return float(n->getOpacity()); },
       {255, 191, 127, 63, 0}},
      {"fade to", [] { return FadeTo::create(1, 55); }, [](Node* n) { return float(n->getOpacity()); },
       {255, 205, 155, 105, 55}},
      {"tint to", [] { return TintTo::create(1, 0, 0, 0); }, [](Node* n) { return float(n->getColor().g); },
       {255, 191, 127, 63, 0}},
      {"delay, then move", [] { return Sequence::create({DelayTime::create(0.5f), MoveTo::create(0.5f, Point(100, 0))}); },
       [](Node* n) { return n->getPositionX(); }, {0, 0, 0, 50, 100}},
      {"ease in, rate 2", [] { return EaseIn::create(MoveBy::create(1, Point(100, 0)), 2); },
       [](Node* n) { return n->getPositionX(); }, {0, 6.25f, 25, 56.25f, 100}},
      {"ease out, rate 2", [] { return EaseOut::create(MoveBy::create(1, Point(100, 0)), 2); },
       [](Node* n) { return n->getPositionX(); }, {0, 50, 70.7107f, 86.6025f, 100}},
      {"sine in-out", [] { return EaseSineInOut::create(MoveBy::create(1, Point(100, 0))); },
       [](Node* n) { return n->getPositionX(); }, {0, 14.6447f, 50, 85.3553f, 100}},
      {"back out overshoots", [] { return EaseBackOut::create(MoveBy::create(1, Point(100, 0))); },
       [](Node* n) { return n->getPositionX(); }, {0, 81.741f, 108.7698f, 106.4137f, 100}},
      {"bounce out", [] { return EaseBounceOut::create(MoveBy::create(1, Point(100, 0))); },
       [](Node* n) { return n->getPositionX(); }, {0, 47.2656f, 76.5625f, 97.2656f, 100}},
      {"repeat twice", [] { return Repeat::create(MoveBy::create(0.5f, Point(10, 0)), 2); },
       [](Node* n) { return n->getPositionX(); }, {0, 5, 10, 15, 20}},
      {"reverse of a move", [] { return Sequence::create({MoveBy::create(0.5f, Point(40, 0)),
                                                           MoveBy::create(0.5f, Point(40, 0))->reverse()}); },
       [](Node* n) { return n->getPositionX(); }, {0, 20, 40, 20, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Actions start from the node's present position, scale and opacity, so every case needs an
    // untouched sprite.
    Sprite* sprite = addSprite();
    sprite->runAction(c.make());
    for (std::size_t frame = 0; frame < c.perFrame.size(); ++frame) {
      m_runner.frame(0.25f);
      // The tolerance covers expected values rounded to four decimals, such as 70.7107.
      EXPECT_NEAR(c.read(sprite), c.perFrame[frame], 1e-3f) << "frame " << frame + 1;
    }
    EXPECT_EQ(sprite->numberOfRunningActions(), 0u) << "the action ends on its last frame";
    sprite->removeFromParent();
  }
}

TEST_F(ActionTest, SequencesAndSpawnsEndTogetherAndInstantStepsFireInOrder) {
  Sprite* sprite = addSprite();
  std::vector<std::string> journal;
  // The journal is captured by reference and must outlive the action; the text pointer is copied,
  // which is fine for string literals.
  auto note = [&](const char* what) { return CallFunc::create([&journal, what] { journal.push_back(what); }); };
  // The spawn lasts as long as its longest part, the 1 s move, and the sequence goes on only after
  // that.
  sprite->runAction(Sequence::create({
      note("start"),
      Spawn::create({MoveBy::create(1, Point(100, 0)), ScaleTo::create(0.5f, 2), note("spawned")}),
      note("after spawn"),
      Hide::create(),
      note("end"),
  }));
  // Steps without duration take no frame of their own: "start" fires, the spawn begins, and its
  // own note fires, all in this frame.
  m_runner.frame(0.25f);
  EXPECT_EQ(journal, (std::vector<std::string>{"start", "spawned"}));
  m_runner.frame(0.25f);
  // The action's time is now 0.5 s: the scaling is complete and the move is halfway.
  m_runner.frame(0.25f);
  EXPECT_FLOAT_EQ(sprite->getScale(), 2) << "the shorter part ends at its own time";
  EXPECT_FLOAT_EQ(sprite->getPositionX(), 50);
  // At 0.75 s the scaling is long over, but the move still holds back "after spawn".
  m_runner.frame(0.25f);
  EXPECT_EQ(journal.size(), 2u);
  // At 1 s the spawn ends and the three remaining instant steps run in this same frame.
  m_runner.frame(0.25f);
  EXPECT_FLOAT_EQ(sprite->getPositionX(), 100);
  EXPECT_FALSE(sprite->isVisible());
  EXPECT_EQ(journal, (std::vector<std::string>{"start", "spawned", "after spawn", "end"}));
  EXPECT_EQ(sprite->numberOfRunningActions(), 0u);
}

TEST_F(ActionTest, RepeatForeverCarriesTheOvershootIntoTheNextRun) {
  Sprite* sprite = addSprite();
  sprite->runAction(RepeatForever::create(RotateBy::create(1, 360)));
  m_runner.frame(0.4f);  // starts
  // Action time is 0.4 s, and 0.4 * 360 = 144 degrees.
  m_runner.frame(0.4f);
  EXPECT_NEAR(sprite->getRotation(), 144, 1e-3);
  m_runner.frame(0.4f);
  m_runner.frame(0.4f);  // 1.2 s: one turn and a fifth of the next
  // 360 for the full turn plus 0.2 * 360 = 72. Losing the 0.2 s at the restart would leave 360.
  EXPECT_NEAR(sprite->getRotation(), 432, 1e-2);
  EXPECT_EQ(sprite->numberOfRunningActions(), 1u);
}

TEST_F(ActionTest, ActionsFoundAndStoppedByTagKeepTheirLastValue) {
  Sprite* sprite = addSprite();
  Action* swing = sprite->runAction(RepeatForever::create(
      Sequence::create({RotateBy::create(0.6f, 70), RotateBy::create(0.6f, -70)})));
  swing->setTag(7778);
  m_runner.frame(0.3f);
  // Action time is 0.3 s, half of the first 0.6 s turn, which puts the sprite at 35 degrees.
  m_runner.frame(0.3f);
  EXPECT_EQ(sprite->getActionByTag(7778), swing);
  sprite->stopActionByTag(7778);
  // Had the action gone on, this frame would have completed the turn to 70 degrees.
  m_runner.frame(0.3f);
  EXPECT_EQ(sprite->getActionByTag(7778), nullptr);
  EXPECT_NEAR(sprite->getRotation(), 35, 1e-3);
}

TEST_F(ActionTest, ActionsWaitWhileTheirNodeIsOutsideTheRunningScene) {
  Sprite* sprite = Sprite::create();
  sprite->runAction(MoveBy::create(0.5f, Point(10, 0)));
  // Without a running scene around the node, these frames do not even start the action.
  m_runner.frames(3, 0.25f);
  EXPECT_FLOAT_EQ(sprite->getPositionX(), 0);
  m_scene->addChild(sprite);
  // The first of these frames starts the move and the other two supply its full 0.5 s.
  m_runner.frames(3, 0.25f);
  EXPECT_FLOAT_EQ(sprite->getPositionX(), 10);
}

TEST_F(ActionTest, ANodeThatRemovesItselfMidSequenceIsSafeAndStopsTheRest) {
  Sprite* sprite = addSprite();
  // Removal drops the scene's reference, and the checks below still need the sprite.
  sprite->retain();
  bool called = false;
  sprite->runAction(Sequence::create({DelayTime::create(0.25f), RemoveSelf::create(), MoveBy::create(1, Point(5, 0)),
                                      CallFunc::create([&called] { called = true; })}));
  // The delay ends in the second frame, so the removal happens while the sequence is being
  // stepped.
  m_runner.frames(4, 0.25f);
  EXPECT_EQ(sprite->getParent(), nullptr);
  // Two more seconds exceed the 1 s move, so the callback would have fired if the sequence were
  // still running.
  m_runner.frames(8, 0.25f);
  EXPECT_FALSE(called) << "a removed node's actions stop";
  EXPECT_EQ(sprite->numberOfRunningActions(), 0u);
  sprite->release();
}

TEST_F(ActionTest, AnimateShowsEachFrameForItsShareAndCanRestoreTheFirst) {
  // Four bytes per pixel for a strip of four 16 by 16 cells. The content does not matter, because
  // the test tells frames apart by their x: 0, 16, 32 and 48.
  const std::vector<std::uint8_t> pixels(64 * 16 * 4, 255);
  Texture2D* texture = Texture2D::createWithPixels("strip", 64, 16, pixels.data());
  std::vector<SpriteFrame*> frames;
  for (int i = 0; i < 4; ++i) frames.push_back(SpriteFrame::createWithTexture(texture, Rect(16.0f * i, 0, 16, 16)));
  // Also starts at x 0, like the first cell, so only the isFrameDisplayed check below can tell the
  // two apart.
  SpriteFrame* original = SpriteFrame::createWithTexture(texture, Rect(0, 0, 8, 8));
  original->retain();
  Sprite* sprite = Sprite::createWithSpriteFrame(original);
  m_scene->addChild(sprite);
  Animation* animation = Animation::createWithSpriteFrames(frames, 0.25f);
  // Made now: the frames live as long as an animation holds them.
  Animation* twice = Animation::createWithSpriteFrames(frames, 0.125f, 2);
  // Keeps the second animation through the five frames that run before it is used.
  twice->retain();
  animation->setRestoreOriginalFrame(true);
  sprite->runAction(Animate::create(animation));
  std::vector<float> shownX;
  for (int frame = 0; frame < 5; ++frame) {
    m_runner.frame(0.25f);
    shownX.push_back(sprite->getTextureRect().origin.x);
  }
  // Four frames of 0.25 s fill one second; the fifth reading, at the end, is the restored original
  // at x 0.
  EXPECT_EQ(shownX, (std::vector<float>{0, 16, 32, 48, 0}));
  EXPECT_TRUE(sprite->isFrameDisplayed(original));

  // Backwards the cells are 48, 32, 16, 0 at 0.125 s each, so one loop takes 0.5 s. Readings every
  // 0.25 s see every second cell, and the end of the second loop leaves the last one, x 0.
  sprite->runAction(Animate::create(twice)->reverse());
  shownX.clear();
  for (int frame = 0; frame < 5; ++frame) {
    m_runner.frame(0.25f);
    shownX.push_back(sprite->getTextureRect().origin.x);
  }
  EXPECT_EQ(shownX, (std::vector<float>{48, 16, 48, 16, 0})) << "two loops backwards; the last frame stays";
  original->release();
  twice->release();
}

TEST_F(ActionTest, CallbacksKeepTheirTargetAliveAndGetTheirNode) {
  Sprite* sprite = addSprite();
  Node* target = Node::create();
  // The test's own reference, so that the count can still be read after the actions are gone.
  target->retain();
  Node* seen = nullptr;
  sprite->runAction(CallFuncN::create([&seen](Node* sender) { seen = sender; }));
  sprite->runAction(CallFunc::create(target, [] {}));
  const unsigned int before = target->getReferenceCount();
  EXPECT_GT(before, 1u);
  m_runner.frame();
  m_runner.frame();
  EXPECT_EQ(seen, sprite);
  // Only the reference taken above is left, so the finished action has let go of its target.
  EXPECT_EQ(target->getReferenceCount(), 1u);
  target->release();
}

}  // namespace
