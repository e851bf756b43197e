/*
 * Keeps per-frame updates sorted by priority and interval timers in scheduling order, and runs
 * both lists once per frame. An active entry holds one retain on its target. Unscheduling clears
 * the entry's active flag and gives that retain back; `compact` erases the entry later, when no
 * frame is running, so nothing is erased while the frame loops walk the lists.
 */
#include "engine/Scheduler.h"

#include <algorithm>
#include <climits>

#include "engine/base/Assert.h"

namespace engine {

Scheduler::Scheduler() = default;

// Gives back the retain taken at scheduling. Callers clear `active` first, so one entry gives it
// back only once.
void Scheduler::releaseTarget(Ref* target) {
  // The pool drops the reference after the frame: a target that unschedules
  // itself from inside its own function must outlive the call.
  target->autorelease();
}

void Scheduler::scheduleSelector(SelectorCallback selector, Ref* target, float interval, unsigned int repeat,
                                 float delay, bool paused) {
  if (!KOB_ASSERT(selector && target)) return;
  for (Timer& timer : m_timers) {
    if (timer.active && timer.target == target && timer.selector == selector) {
      // Elapsed time is kept: a timer with no delay pending that stands at 0.8 s fires on its next
      // tick if the interval drops from 1 to 0.5.
      timer.interval = interval;
      return;
    }
  }
  // A target that already has functions keeps their paused state.
  for (const Timer& timer : m_timers) {
    if (timer.active && timer.target == target) {
      paused = timer.paused;
      break;
    }
  }
  target->retain();
  const bool useDelay = delay > 0.0f;
  // Added at the end, so a timer scheduled by another timer's function lies past the count
  // `update` took and is first ticked in the next frame.
  m_timers.push_back({target, selector, interval, repeat, delay, -1.0f, useDelay, 0, paused, true});
}

void Scheduler::unscheduleSelector(SelectorCallback selector, Ref* target) {
  for (Timer& timer : m_timers) {
    if (timer.active && timer.target == target && timer.selector == selector) {
      timer.active = false;
      m_needsCompaction = true;
      releaseTarget(target);
      break;
    }
  }
  compact();
}

bool Scheduler::isScheduled(SelectorCallback selector, const Ref* target) const {
  return std::any_of(m_timers.begin(), m_timers.end(), [&](const Timer& timer) {
    return timer.active && timer.target == target && timer.selector == selector;
  });
}

void Scheduler::scheduleUpdateForTarget(Ref* target, SelectorCallback update, int priority, bool paused) {
  if (!KOB_ASSERT(update && target)) return;
  for (UpdateEntry& entry : m_updates) {
    // The existing entry stays as it is; to change its priority or function, unschedule it first.
    if (entry.active && entry.target == target) return;
  }
  target->retain();
  UpdateEntry entry{target, update, priority, m_nextOrder++, paused, true};
  // The new entry goes behind those of equal priority: 0 added to -1, 0, 0, 5 lands just before
  // the 5.
  auto position = std::upper_bound(m_updates.begin(), m_updates.end(), entry,
                                   [](const UpdateEntry& a, const UpdateEntry& b) { return a.priority < b.priority; });
  m_updates.insert(position, entry);
}

void Scheduler::unscheduleUpdateForTarget(Ref* target) {
  for (UpdateEntry& entry : m_updates) {
    if (entry.active && entry.target == target) {
      entry.active = false;
      m_needsCompaction = true;
      releaseTarget(target);
    }
  }
  compact();
}

void Scheduler::unscheduleAllForTarget(Ref* target) {
  for (Timer& timer : m_timers) {
    if (timer.active && timer.target == target) {
      timer.active = false;
      m_needsCompaction = true;
      releaseTarget(target);
    }
  }
  // Its closing `compact` also removes the timers flagged above.
  unscheduleUpdateForTarget(target);
}

void Scheduler::unscheduleAll() {
  for (Timer& timer : m_timers) {
    if (timer.active) {
      timer.active = false;
      releaseTarget(timer.target);
    }
  }
  for (UpdateEntry& entry : m_updates) {
    // Priority INT_MIN alone marks what is kept, so any update scheduled with that value survives
    // too.
    if (entry.active && entry.priority != INT_MIN) {
      entry.active = false;
      releaseTarget(entry.target);
    }
  }
  m_needsCompaction = true;
  compact();
}

// Paused entries are skipped before they are ticked, so a timer's elapsed time stands still and
// goes on from there after resuming.
void Scheduler::pauseTarget(Ref* target) {
  for (Timer& timer : m_timers) {
    if (timer.target == target) timer.paused = true;
  }
  for (UpdateEntry& entry : m_updates) {
    if (entry.target == target) entry.paused = true;
  }
}

void Scheduler::resumeTarget(Ref* target) {
  for (Timer& timer : m_timers) {
    if (timer.target == target) timer.paused = false;
  }
  for (UpdateEntry& entry : m_updates) {
    if (entry.target == target) entry.paused = false;
  }
}

// The first active timer answers for the target, then its update entry; a target with nothing
// scheduled counts as not paused.
bool Scheduler::isTargetPaused(const Ref* target) const {
  for (const Timer& timer : m_timers) {
    if (timer.active && timer.target == target) return timer.paused;
  }
  for (const UpdateEntry& entry : m_updates) {
    if (entry.active && entry.target == target) return entry.paused;
  }
  return false;
}

// Advances one timer and calls its function at most once. The first tick only sets the clock to 0:
// with an interval of 1 and frames of 0.5 s, the first call comes on the third tick.
void Scheduler::tick(Timer& timer, float deltaSeconds) {
  if (timer.elapsed < 0.0f) {
    timer.elapsed = 0.0f;
    timer.timesExecuted = 0;
    return;
  }
  timer.elapsed += deltaSeconds;
  if (timer.useDelay) {
    if (timer.elapsed < timer.delay) return;
    const float elapsed = timer.elapsed;
    // Unlike a normal run, time past the delay counts towards the next interval: a delay of 1
    // reached at 1.25 s leaves 0.25 s. This run counts as the first execution.
    timer.elapsed -= timer.delay;
    timer.useDelay = false;
    ++timer.timesExecuted;
    // Copies: the function may schedule others, which moves the timer list.
    const Ref* target = timer.target;
    const SelectorCallback selector = timer.selector;
    selector(const_cast<Ref*>(target), elapsed);
  } else {
    // An interval of 0 passes this test on every tick. With 0.5 and 0.75 s elapsed, the function
    // gets 0.75 and the clock restarts at 0.
    if (timer.elapsed < timer.interval) return;
    const float elapsed = timer.elapsed;
    timer.elapsed = 0.0f;
    // Written before the call, because `timer` may refer to moved storage afterwards.
    ++timer.timesExecuted;
    const Ref* target = timer.target;
    const SelectorCallback selector = timer.selector;
    selector(const_cast<Ref*>(target), elapsed);
  }
}

void Scheduler::update(float deltaSeconds) {
  // A call from inside a scheduled function is refused, as a nested frame would compact the lists
  // under the outer loops.
  if (!KOB_ASSERT(!m_updating)) return;
  m_updating = true;
  const float scaled = deltaSeconds * m_timeScale;

  const std::size_t updateCount = m_updates.size();
  for (std::size_t i = 0; i < updateCount; ++i) {
    if (!m_updates[i].active || m_updates[i].paused) continue;
    // A copy, since the function may insert into the list and move its storage.
    const UpdateEntry entry = m_updates[i];
    entry.selector(entry.target, scaled);
  }

  const std::size_t timerCount = m_timers.size();
  for (std::size_t i = 0; i < timerCount; ++i) {
    if (!m_timers[i].active || m_timers[i].paused) continue;
    // Index again after the call: the list may have grown and moved.
    tick(m_timers[i], scaled);
    Timer& timer = m_timers[i];
    // A repeat of 2 ends after the third call, when 3 > 2. The `active` test keeps a timer that
    // unscheduled itself from being released twice.
    if (timer.active && timer.repeat != kRepeatForever && timer.timesExecuted > timer.repeat) {
      timer.active = false;
      m_needsCompaction = true;
      releaseTarget(timer.target);
    }
  }

  // Cleared first, or `compact` would return without erasing.
  m_updating = false;
  compact();
}

void Scheduler::compact() {
  if (m_updating || !m_needsCompaction) return;
  // `remove_if` keeps the survivors in order, which the running order of both lists relies on.
  m_timers.erase(std::remove_if(m_timers.begin(), m_timers.end(), [](const Timer& timer) { return !timer.active; }),
                 m_timers.end());
  m_updates.erase(
      std::remove_if(m_updates.begin(), m_updates.end(), [](const UpdateEntry& entry) { return !entry.active; }),
      m_updates.end());
  m_needsCompaction = false;
}

}  // namespace engine
