/*
 * Checks the per-frame schedule: the order of the hooks, changes made while a frame runs, and when
 * the autorelease pool is drained. Each Hooked object writes to the fixture's journal when
 * runFrame calls it, and the tests compare the whole journal with the expected sequence. The
 * schedule outlives a single test, so the fixture takes its hooks off it at the end.
 */
#include "engine/base/FrameHook.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/LifeTracker.h"

namespace {

/// Records its calls in a shared journal and can change the schedule from
/// inside a frame.
class Hooked : public engine::Ref {
 public:
  Hooked(std::string name, std::vector<std::string>& journal) : m_name(std::move(name)), m_journal(journal) {}

  // Writes its entry before touching the schedule, so a hook that removes itself still shows up
  // for that frame. The time is logged in whole milliseconds: 0.016 gives "a:16".
  void onFrame(float deltaSeconds) {
    m_journal.push_back(m_name + ":" + std::to_string(static_cast<int>(deltaSeconds * 1000)));
    if (m_objectToWatch) m_journal.push_back(*m_objectToWatch ? "gone" : "alive");
    if (m_unscheduleSelf) engine::unscheduleEveryFrame(this, callback());
    if (m_toSchedule) {
      engine::scheduleEveryFrame(m_toSchedule, callback());
      m_toSchedule = nullptr;
    }
    if (m_toUnschedule) engine::unscheduleEveryFrame(m_toUnschedule, callback());
  }
  // Builds a new value on each call, so removing a hook relies on callbacks made from the same
  // method comparing equal.
  static engine::FrameCallback callback() { return engine::memberCallback<&Hooked::onFrame>(); }

  bool m_unscheduleSelf = false;
  Hooked* m_toSchedule = nullptr;
  Hooked* m_toUnschedule = nullptr;
  const bool* m_objectToWatch = nullptr;

 private:
  std::string m_name;
  // Refers to the fixture's journal, which must outlive the hook.
  std::vector<std::string>& m_journal;
};

class FrameHookTest : public ::testing::Test {
 protected:
  Hooked* make(const std::string& name) {
    m_hooks.push_back(new Hooked(name, m_journal));
    return m_hooks.back();
  }
  void TearDown() override {
    for (Hooked* hook : m_hooks) {
      // Unscheduled before the release, so the schedule keeps no entry for a hook that may be
      // destroyed by it.
      engine::unscheduleAllFor(hook);
      hook->release();
    }
  }

  std::vector<std::string> m_journal;
  std::vector<Hooked*> m_hooks;
};

TEST_F(FrameHookTest, HooksRunInScheduleOrderEveryFrameWithTheFrameTime) {
  Hooked* a = make("a");
  Hooked* b = make("b");
  // b goes in first and therefore runs first; scheduling it again neither moves it behind a nor
  // makes it run twice.
  engine::scheduleEveryFrame(b, Hooked::callback());
  engine::scheduleEveryFrame(a, Hooked::callback());
  engine::scheduleEveryFrame(b, Hooked::callback());  // already there: still once a frame
  engine::runFrame(0.016f);
  engine::runFrame(0.032f);
  EXPECT_EQ(m_journal, (std::vector<std::string>{"b:16", "a:16", "b:32", "a:32"}));
}

TEST_F(FrameHookTest, ScheduleChangesDuringAFrameTakeEffectSafely) {
  Hooked* a = make("a");
  Hooked* b = make("b");
  Hooked* c = make("c");
  Hooked* late = make("late");
  a->m_unscheduleSelf = true;
  a->m_toSchedule = late;  // first runs in the next frame
  b->m_toUnschedule = c;   // c, later in the list, no longer runs this frame
  engine::scheduleEveryFrame(a, Hooked::callback());
  engine::scheduleEveryFrame(b, Hooked::callback());
  engine::scheduleEveryFrame(c, Hooked::callback());
  // In the first frame a runs, removes itself and adds late, then b runs and removes c. The second
  // frame runs b and then late, so c never writes an entry.
  engine::runFrame(0);
  engine::runFrame(0);
  EXPECT_EQ(m_journal, (std::vector<std::string>{"a:0", "b:0", "b:0", "late:0"}));
  EXPECT_FALSE(engine::isScheduledEveryFrame(a, Hooked::callback()));
  EXPECT_TRUE(engine::isScheduledEveryFrame(late, Hooked::callback()));
}

TEST_F(FrameHookTest, ThePoolIsDrainedAfterTheHooksOfTheFrame) {
  bool destroyed = false;
  (new Tracked(&destroyed))->autorelease();
  Hooked* watcher = make("w");
  watcher->m_objectToWatch = &destroyed;
  engine::scheduleEveryFrame(watcher, Hooked::callback());
  // The hook still finds the object alive in this frame; the pool lets go of it before runFrame
  // returns, so the next frame logs "gone".
  engine::runFrame(0);
  EXPECT_TRUE(destroyed);
  engine::runFrame(0);
  EXPECT_EQ(m_journal, (std::vector<std::string>{"w:0", "alive", "w:0", "gone"}));
}

}  // namespace
