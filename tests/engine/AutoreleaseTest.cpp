/*
 * Checks when autoreleased objects die: at the end of a frame if nothing else holds them, and not
 * while the loop is stopped. Objects report their death through a bool that the test owns, which
 * must therefore outlive them. The pool is shared, so each test looks at it only after running
 * frames.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/Node.h"
#include "engine/base/AutoreleasePool.h"

namespace {

using namespace engine;

class Mortal : public Node {
 public:
  explicit Mortal(bool& dead) : m_dead(dead) {}
  ~Mortal() override { m_dead = true; }
  static Mortal* make(bool& dead) {
    Mortal* mortal = new Mortal(dead);
    mortal->autorelease();
    return mortal;
  }

 private:
  bool& m_dead;
};

/// Creates a throw-away object during a frame, as screens do.
class Maker : public Node {
 public:
  explicit Maker(bool& dead) : m_dead(dead) {}
  // Runs inside a frame, before the drain. After that m_made only records that the object was
  // made, as the object itself is gone.
  void update(float) override {
    if (!m_made) {
      m_made = Mortal::make(m_dead);
      m_aliveDuringFrame = !m_dead;
    }
  }
  Mortal* m_made = nullptr;
  bool m_aliveDuringFrame = false;

 private:
  bool& m_dead;
};

class AutoreleaseTest : public EngineTest {};

TEST_F(AutoreleaseTest, ThePoolIsDrainedOnceAtTheEndOfEachFrame) {
  bool dead = false;
  Maker* maker = new Maker(dead);
  maker->autorelease();
  m_scene->addChild(maker);
  maker->scheduleUpdate();
  m_runner.frame();
  EXPECT_TRUE(maker->m_aliveDuringFrame);
  EXPECT_TRUE(dead) << "nothing kept it, so the frame's end freed it";
  EXPECT_EQ(AutoreleasePool::mainPool().size(), 0u);
}

TEST_F(AutoreleaseTest, ObjectsKeptByTheSceneSurviveTheDrain) {
  bool dead = false;
  Mortal* kept = Mortal::make(dead);
  m_scene->addChild(kept);
  m_runner.frames(2);
  EXPECT_FALSE(dead);
  // The drain took the pool's reference and left the scene's, so the removal below frees the
  // object at once.
  EXPECT_EQ(kept->getReferenceCount(), 1u);
  kept->removeFromParent();
  EXPECT_TRUE(dead);
}

TEST_F(AutoreleaseTest, AStoppedLoopDrawsNothingAndLeavesThePoolAlone) {
  bool dead = false;
  Director::sharedDirector()->stopAnimation();
  Mortal::make(dead);
  const unsigned int frames = Director::sharedDirector()->getTotalFrames();
  // With the loop stopped these frames neither count nor drain, and the object waits for the first
  // frame after the restart.
  m_runner.frames(2);
  EXPECT_EQ(Director::sharedDirector()->getTotalFrames(), frames);
  EXPECT_FALSE(dead);
  Director::sharedDirector()->startAnimation();
  m_runner.frame();
  EXPECT_TRUE(dead);
}

}  // namespace
