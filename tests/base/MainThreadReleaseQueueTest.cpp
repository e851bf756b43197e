// References that workers hand back to the main thread: nothing they hold
// dies on a worker, and everything dies at the main thread's next drain.
#include "engine/base/MainThreadReleaseQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "base/MessageBoxCapture.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/FrameHook.h"
#include "engine/base/MainThread.h"
#include "engine/base/Ref.h"

namespace {

/// Counts where the objects of one test died.
struct Deaths {
  // Atomic because destructors may run on several threads at once; a plain int would make the
  // count itself a data race.
  std::atomic<int> onMainThread{0};
  std::atomic<int> elsewhere{0};
  int total() const { return onMainThread + elsewhere; }
};

/// Stands in for a screen: reports the thread its destructor runs on.
class Screen : public engine::Ref {
 public:
  // The screen takes over the caller's one reference to the child; without a child the destructor
  // passes null to releaseOnMainThread, which queues nothing.
  explicit Screen(Deaths& deaths, Ref* child = nullptr) : m_deaths(deaths), m_child(child) {}

 protected:
  ~Screen() override {
    // The conditional picks one of the two counters as an lvalue, so a single increment lands on
    // the counter for the thread that is running this destructor.
    ++(engine::isMainThread() ? m_deaths.onMainThread : m_deaths.elsewhere);
    // As a node drops its children: straight away on the main thread.
    engine::releaseOnMainThread(m_child);
  }

 private:
  Deaths& m_deaths;
  Ref* m_child;  ///< owned
};

// Each screen is born with a count of 1 and its worker gives that reference away, so any release
// done on the worker itself would show as a death before the drain.
TEST(MainThreadReleaseQueueTest, WorkersLastReferencesWaitForTheMainThreadsDrain) {
  Deaths deaths;
  constexpr int kWorkers = 8;
  std::vector<std::thread> workers;
  for (int i = 0; i < kWorkers; ++i) {
    auto* screen = new Screen(deaths);
    workers.emplace_back([screen] { engine::releaseOnMainThread(screen); });
  }
  // All eight hand-overs must be finished before the counts are read, otherwise the pending number
  // could still grow.
  for (std::thread& worker : workers) worker.join();
  EXPECT_EQ(deaths.total(), 0) << "a worker's release destroyed its object";
  EXPECT_EQ(engine::pendingMainThreadReleases(), static_cast<std::size_t>(kWorkers));

  // The drain returns how many references it released, here 8, and leaves the queue empty, so
  // draining again returns 0.
  EXPECT_EQ(engine::drainMainThreadReleases(), static_cast<std::size_t>(kWorkers));
  EXPECT_EQ(deaths.onMainThread, kWorkers);
  EXPECT_EQ(deaths.elsewhere, 0);
  EXPECT_EQ(engine::pendingMainThreadReleases(), 0u);
  EXPECT_EQ(engine::drainMainThreadReleases(), 0u);
}

TEST(MainThreadReleaseQueueTest, OnTheMainThreadTheReferenceGoesAtOnce) {
  Deaths deaths;
  // The inner screen's only reference belongs to the outer one, so both can die from one last
  // release.
  auto* screen = new Screen(deaths, new Screen(deaths));
  screen->retain();  // somebody else holds it too
  // Drops the count from 2 to 1 straight away; nothing is queued, so no drain is needed in this
  // test.
  engine::releaseOnMainThread(screen);
  EXPECT_EQ(deaths.total(), 0);
  EXPECT_EQ(screen->getReferenceCount(), 1u);
  engine::releaseOnMainThread(screen);
  EXPECT_EQ(deaths.onMainThread, 2) << "the screen and the child it let go of";
  EXPECT_EQ(engine::pendingMainThreadReleases(), 0u);
  engine::releaseOnMainThread(nullptr);
  EXPECT_EQ(engine::pendingMainThreadReleases(), 0u);
}

// Every iteration queues two references to the parent, so 4 workers with 500 rounds give 4000
// drained references. The 4000 deaths come about differently: 2000 parents and 2000 children. A
// child is released directly by its parent's destructor during the drain and so is not part of the
// drained number.
TEST(MainThreadReleaseQueueTest, HandOversDuringDrainsAreEachReleasedOnceOnTheMainThread) {
  Deaths deaths;
  constexpr int kWorkers = 4;
  constexpr int kPerWorker = 500;
  std::atomic<int> done{0};
  std::vector<std::thread> workers;
  for (int w = 0; w < kWorkers; ++w) {
    workers.emplace_back([&] {
      for (int i = 0; i < kPerWorker; ++i) {
        auto* screen = new Screen(deaths, new Screen(deaths));
        screen->retain();
        engine::releaseOnMainThread(screen);  // not the last: must not destroy
        engine::releaseOnMainThread(screen);
      }
      // Raised only after the worker's last hand-over, so once it reaches 4 nothing more can enter
      // the queue.
      ++done;
    });
  }
  std::size_t drained = 0;
  while (done < kWorkers) drained += engine::drainMainThreadReleases();
  for (std::thread& worker : workers) worker.join();
  // Workers may have queued references between the loop's last drain and their final increment;
  // this picks up that remainder.
  drained += engine::drainMainThreadReleases();

  EXPECT_EQ(drained, static_cast<std::size_t>(2 * kWorkers * kPerWorker));
  EXPECT_EQ(deaths.onMainThread, 2 * kWorkers * kPerWorker);
  EXPECT_EQ(deaths.elsewhere, 0);
}

TEST(MainThreadReleaseQueueTest, DrainingOffTheMainThreadIsAFailedCheckAndKeepsTheQueue) {
  MessageBoxCapture boxes;
  Deaths deaths;
  // Starts at 1 so that the 0 expected below has to come from the refused drain.
  std::size_t drainedElsewhere = 1;
  std::thread worker([&] {
    engine::releaseOnMainThread(new Screen(deaths));
    drainedElsewhere = engine::drainMainThreadReleases();
  });
  worker.join();
  EXPECT_EQ(drainedElsewhere, 0u);
  EXPECT_EQ(deaths.total(), 0);
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_EQ(boxes.shown()[0].title, "Assert error");

  // The refused drain left the screen queued, so the main thread still finds exactly one reference
  // to release.
  EXPECT_EQ(engine::drainMainThreadReleases(), 1u);
  EXPECT_EQ(deaths.onMainThread, 1);
}

/// Autoreleases a marker when it dies, as a screen's destructor may.
class AutoreleasingScreen : public engine::Ref {
 public:
  AutoreleasingScreen(Deaths& deaths, Ref* marker) : m_deaths(deaths), m_marker(marker) {}

 protected:
  ~AutoreleasingScreen() override {
    ++(engine::isMainThread() ? m_deaths.onMainThread : m_deaths.elsewhere);
    // Passes the marker's only reference to the autorelease pool while the queue is being drained,
    // so the pool gains an entry in the middle of the frame.
    m_marker->autorelease();
  }

 private:
  Deaths& m_deaths;
  Ref* m_marker;  ///< owned
};

// The order shows in the marker: it enters the pool only when the queue's drain destroys the
// screen. If the pool were drained first, the marker would outlive this frame.
TEST(MainThreadReleaseQueueTest, EveryFrameDrainsTheQueueBeforeThePool) {
  Deaths deaths;
  Deaths markers;
  std::thread worker([&] {
    engine::releaseOnMainThread(new AutoreleasingScreen(deaths, new Screen(markers)));
  });
  worker.join();
  EXPECT_EQ(deaths.total(), 0);

  engine::runFrame(0);
  EXPECT_EQ(deaths.onMainThread, 1);
  EXPECT_EQ(markers.onMainThread, 1) << "what the screen autoreleased went in the same frame";
  EXPECT_EQ(engine::pendingMainThreadReleases(), 0u);
  EXPECT_EQ(engine::AutoreleasePool::mainPool().size(), 0u);
}

}  // namespace
