/*
 * Checks when reference-counted objects die, by count and by the flag that Tracked sets in its
 * destructor. Objects start with a count of 1; release drops a reference at once, while
 * autorelease hands one to the main pool, which runFrame drains. The pool is shared between tests,
 * so a test that fills it runs a frame before its flag goes out of scope.
 */
#include "engine/base/Ref.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "base/LifeTracker.h"
#include "base/MessageBoxCapture.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Create.h"
#include "engine/base/FrameHook.h"

namespace {

TEST(RefTest, LastReleaseDestroysAndNotBefore) {
  bool destroyed = false;
  auto* object = new Tracked(&destroyed);
  EXPECT_EQ(object->getReferenceCount(), 1u);
  object->retain();
  object->release();
  EXPECT_FALSE(destroyed);
  EXPECT_EQ(object->getReferenceCount(), 1u);
  object->release();
  EXPECT_TRUE(destroyed);
}

// The test's own reference keeps the count at 1 or more, so none of the 160000 worker releases may
// destroy the object. A lost update would leave a count other than 1 at the end.
TEST(RefTest, CountsStayExactUnderConcurrentRetainAndRelease) {
  bool destroyed = false;
  auto* object = new Tracked(&destroyed);
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([object] {
      for (int i = 0; i < 20000; ++i) {
        object->retain();
        object->release();
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_FALSE(destroyed);
  EXPECT_EQ(object->getReferenceCount(), 1u);
  object->release();
  EXPECT_TRUE(destroyed);
}

TEST(RefTest, AutoreleasedObjectLivesUntilTheFrameEndsAndOnlyThatFrame) {
  bool destroyed = false;
  bool kept = false;
  auto* once = new Tracked(&destroyed);
  auto* shared = new Tracked(&kept);
  once->autorelease();
  shared->autorelease();
  // Raises the count to 2, one reference for the pool and one for the test; the frame takes the
  // pool's and leaves 1.
  shared->retain();  // somebody else holds it

  EXPECT_FALSE(destroyed);
  engine::runFrame(1.0f / 60);
  EXPECT_TRUE(destroyed);
  EXPECT_FALSE(kept);
  EXPECT_EQ(shared->getReferenceCount(), 1u);

  // A drained reference is not dropped again by a later frame.
  engine::runFrame(1.0f / 60);
  EXPECT_FALSE(kept);
  shared->release();
  EXPECT_TRUE(kept);
}

// Both references, the first and the retained one, go to the pool, so the same object is in it
// twice and one frame takes the count from 2 to 0.
TEST(RefTest, EachAutoreleaseHandsOverOneReference) {
  bool destroyed = false;
  auto* object = new Tracked(&destroyed);
  object->retain();
  object->autorelease();
  object->autorelease();
  engine::runFrame(0);
  EXPECT_TRUE(destroyed);
}

TEST(RefTest, AutoreleaseOnAWorkerThreadIsRefusedAndReported) {
  MessageBoxCapture boxes;
  bool destroyed = false;
  auto* object = new Tracked(&destroyed);
  std::thread worker([object] { object->autorelease(); });
  worker.join();

  EXPECT_FALSE(engine::AutoreleasePool::mainPool().contains(object));
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_EQ(boxes.shown()[0].title, "Assert error");
  engine::runFrame(0);
  EXPECT_FALSE(destroyed);
  // The refused autorelease took no reference, so the test still owns the object and has to
  // release it.
  object->release();
}

/// Succeeds or fails its initialisation on demand.
class Initialised : public Tracked {
 public:
  // Static because createWith builds the object itself and leaves no way to pass a flag in; the
  // Tracked constructor resets it to false for each new object.
  static bool s_destroyed;
  Initialised() : Tracked(&s_destroyed) {}
  bool init() { return true; }
  bool initWithValue(int value) {
    m_value = value;
    return value >= 0;
  }
  int value() const { return m_value; }

 private:
  int m_value = 0;
};
bool Initialised::s_destroyed = false;

TEST(CreateTest, FailedInitialisationGivesNullAndDestroysTheObject) {
  Initialised::s_destroyed = false;
  EXPECT_EQ(engine::createWith<Initialised>(&Initialised::initWithValue, -1), nullptr);
  EXPECT_TRUE(Initialised::s_destroyed);
}

TEST(CreateTest, SuccessfulInitialisationGivesAnAutoreleasedObject) {
  Initialised* object = engine::createWith<Initialised>(&Initialised::initWithValue, 7);
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->value(), 7);
  // This one reference belongs to the pool, so the test must not release the object itself.
  EXPECT_EQ(object->getReferenceCount(), 1u);
  EXPECT_TRUE(engine::AutoreleasePool::mainPool().contains(object));
  engine::runFrame(0);
  EXPECT_TRUE(Initialised::s_destroyed);

  ASSERT_NE(engine::create<Initialised>(), nullptr);
  engine::runFrame(0);
}

}  // namespace
