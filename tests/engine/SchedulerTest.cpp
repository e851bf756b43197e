/*
 * Checks when the scheduler calls its targets, in what order and with what time step. Ticker nodes
 * append a line to a journal owned by the fixture, and the tests step the headless runner frame by
 * frame and compare the journal with the expected calls. Two kinds of call are covered: per-frame
 * updates, sorted by priority, and timers with an interval, a repeat count and a delay. A timer
 * spends its first frame starting its count, which shifts the expected timer calls by one frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/Node.h"
#include "engine/Scheduler.h"

namespace {

using namespace engine;

/// A node that writes its scheduled calls into a shared journal.
class Ticker : public Node {
 public:
  // The journal is held by reference and must outlive every call to the ticker.
  Ticker(std::string name, std::vector<std::string>& journal) : m_name(std::move(name)), m_journal(journal) {}
  // The caller gets no reference of its own: a parent must take the ticker, or the caller must
  // retain it, to keep it.
  static Ticker* make(const std::string& name, std::vector<std::string>& journal) {
    Ticker* ticker = new Ticker(name, journal);
    ticker->autorelease();
    return ticker;
  }

  void update(float dt) override { m_journal.push_back(m_name + ".update"); m_lastDelta = dt; }
  void tick(float dt) {
    m_journal.push_back(m_name + ".tick");
    m_lastDelta = dt;
    // Removes the timer while the scheduler is still inside its callback.
    if (m_unscheduleSelf) unschedule<&Ticker::tick>();
  }

  bool m_unscheduleSelf = false;
  float m_lastDelta = 0;

 private:
  std::string m_name;
  std::vector<std::string>& m_journal;
};

class SchedulerTest : public EngineTest {
 protected:
  Ticker* add(const std::string& name) {
    Ticker* ticker = Ticker::make(name, m_journal);
    m_scene->addChild(ticker);
    return ticker;
  }
  /// Frames of 1/16 s (exact in binary), returning the frames (1-based) in which `what` was journaled.
  std::vector<int> framesWith(const std::string& what, int frames) {
    std::vector<int> hits;
    for (int frame = 1; frame <= frames; ++frame) {
      m_journal.clear();
      // Sixteenths add up without rounding, so a timer of 1/8 s is due after exactly two frames
      // and the frame numbers can be compared exactly.
      m_runner.frame(1.0f / 16);
      for (const std::string& entry : m_journal) {
        if (entry == what) hits.push_back(frame);
      }
    }
    return hits;
  }

  std::vector<std::string> m_journal;
};

// Updates follow their priority, -1 before 5, although late was scheduled first. Timers follow the
// order of the schedule calls, so second ticks before first even though it was added to the scene
// later.
TEST_F(SchedulerTest, UpdatesRunByPriorityThenTimersInSchedulingOrder) {
  Ticker* late = add("late");
  Ticker* early = add("early");
  Ticker* first = add("first");
  Ticker* second = add("second");
  late->scheduleUpdate(5);
  second->schedule<&Ticker::tick>();
  early->scheduleUpdate(-1);
  first->schedule<&Ticker::tick>();
  m_runner.frame();
  EXPECT_EQ(m_journal, (std::vector<std::string>{"early.update", "late.update"}))
      << "a timer starts counting on the frame after it was scheduled";
  m_journal.clear();
  m_runner.frame();
  EXPECT_EQ(m_journal, (std::vector<std::string>{"early.update", "late.update", "second.tick", "first.tick"}));
}

// Frame 1 starts the count. An interval of 1/8 s then takes two frames and gives 3, 5, 7, 9, and a
// delay of 1/4 s takes four and gives 5. A repeat of 2 means two calls after the first one, so
// three in all: 5, 7, 9.
TEST_F(SchedulerTest, IntervalsDelaysAndRepeatsCountFrameTime) {
  struct Case {
    const char* what;
    float interval;
    unsigned int repeat;
    float delay;
    std::vector<int> frames;
  } cases[] = {
      {"every frame", 0, kRepeatForever, 0, {2, 3, 4, 5, 6, 7, 8, 9, 10}},
      {"every 1/8 s", 0.125f, kRepeatForever, 0, {3, 5, 7, 9}},
      {"once after 1/4 s", 0, 0, 0.25f, {5}},
      {"after 1/4 s, then twice more every 1/8 s", 0.125f, 2, 0.25f, {5, 7, 9}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Ticker* ticker = add("t");
    ticker->schedule(memberCallback<&Ticker::tick>(), c.interval, c.repeat, c.delay);
    EXPECT_EQ(framesWith("t.tick", 10), c.frames);
    // Stops this case's timer, which would otherwise go on writing "t.tick" during the next case.
    ticker->removeFromParent();
  }
}

TEST_F(SchedulerTest, ATimerGetsTheTimeSinceItsLastRunWithoutCarryingTheRest) {
  Ticker* ticker = add("t");
  ticker->schedule<&Ticker::tick>(0.1f);
  m_runner.frame(0.03f);  // starts
  // Only these 0.07 s count towards the interval, because the 0.03 s of the starting frame are
  // left out.
  m_runner.frame(0.07f);
  EXPECT_EQ(m_journal.size(), 0u);
  m_runner.frame(0.05f);
  ASSERT_EQ(m_journal.size(), 1u);
  // The callback gets the real time since the count began, 0.07 + 0.05 = 0.12, and not the nominal
  // interval of 0.1.
  EXPECT_NEAR(ticker->m_lastDelta, 0.12f, 1e-5);
  m_runner.frame(0.05f);
  EXPECT_EQ(m_journal.size(), 1u) << "the 0.02 s past the interval is not carried over";
}

TEST_F(SchedulerTest, PausedOutsideTheSceneAndWithTheDirector) {
  Ticker* ticker = Ticker::make("t", m_journal);
  ticker->schedule<&Ticker::tick>();
  ticker->scheduleUpdate();
  m_runner.frames(3);
  EXPECT_TRUE(m_journal.empty());
  m_scene->addChild(ticker);
  m_runner.frames(2);
  // The timer did not start during the three frames outside the scene: it uses the first frame
  // inside to start and ticks on the second.
  EXPECT_EQ(m_journal, (std::vector<std::string>{"t.update", "t.update", "t.tick"}));
  m_journal.clear();
  Director::sharedDirector()->pause();
  m_runner.frames(3);
  EXPECT_TRUE(m_journal.empty());
  Director::sharedDirector()->resume();
  m_runner.frame();
  // One update and one tick: the pause kept the timer started, so it needs no new starting frame.
  EXPECT_EQ(m_journal.size(), 2u);
}

TEST_F(SchedulerTest, ATargetThatUnschedulesItselfLivesThroughItsCall) {
  // Nothing but the scheduler holds the node: it must not die inside tick().
  Ticker* ticker = new Ticker("alone", m_journal);
  ticker->onEnter();
  ticker->m_unscheduleSelf = true;
  ticker->schedule<&Ticker::tick>();
  ticker->onExit();
  ticker->onEnter();
  // Gives up the reference from new. From here the scheduler's hold keeps the ticker alive, and
  // tick() ends that hold by unscheduling, so the pointer must not be used after the frames below.
  ticker->release();
  m_runner.frames(3);
  EXPECT_EQ(m_journal, (std::vector<std::string>{"alone.tick"}));
}

TEST_F(SchedulerTest, CleanupStopsEverySchedule) {
  Ticker* ticker = add("t");
  ticker->schedule<&Ticker::tick>(0.1f);
  ticker->scheduleUpdate();
  EXPECT_TRUE(ticker->isScheduled(memberCallback<&Ticker::tick>()));
  ticker->removeFromParent();
  // Asks the scheduler directly, with the ticker only as the key, since the parent's hold on it
  // has ended.
  EXPECT_FALSE(Director::sharedDirector()->getScheduler()->isScheduled(memberCallback<&Ticker::tick>(), ticker));
}

}  // namespace
