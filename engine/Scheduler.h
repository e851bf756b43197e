#pragma once

#include <vector>

#include "engine/Node.h"

namespace engine {

/// Runs functions of targets every frame or at intervals, as such engines do:
/// first the per-frame updates by priority (lower first; the action manager
/// runs before everything), then the interval functions in the order they
/// were scheduled. An interval function is first counted from the frame after
/// it was scheduled and gets the time since its last run; it fires once per
/// frame at most, and the time past the interval is not carried over.
/// Targets are retained while they have something scheduled.
class Scheduler : public Ref {
 public:
  Scheduler();

  void scheduleSelector(SelectorCallback selector, Ref* target, float interval, unsigned int repeat, float delay,
                        bool paused);
  /// Scheduling a pair that exists changes its interval only.
  void scheduleSelector(SelectorCallback selector, Ref* target, float interval, bool paused) {
    scheduleSelector(selector, target, interval, kRepeatForever, 0.0f, paused);
  }
  void unscheduleSelector(SelectorCallback selector, Ref* target);
  bool isScheduled(SelectorCallback selector, const Ref* target) const;

  /// `update` is called every frame with the frame time; a target has at most one.
  void scheduleUpdateForTarget(Ref* target, SelectorCallback update, int priority, bool paused);
  void unscheduleUpdateForTarget(Ref* target);

  void unscheduleAllForTarget(Ref* target);
  /// Everything but the engine's own per-frame work (the action manager).
  void unscheduleAll();

  void pauseTarget(Ref* target);
  void resumeTarget(Ref* target);
  bool isTargetPaused(const Ref* target) const;

  /// Scales the time every function sees (1 is real time).
  void setTimeScale(float scale) { m_timeScale = scale; }
  float getTimeScale() const { return m_timeScale; }

  /// One frame.
  void update(float deltaSeconds);

 private:
  struct Timer {
    Ref* target;
    SelectorCallback selector;
    float interval;
    unsigned int repeat;  ///< runs repeat + 1 times, or forever
    float delay;
    float elapsed;  ///< -1 until the first frame after scheduling
    bool useDelay;
    unsigned int timesExecuted;
    bool paused;
    bool active;
  };
  struct UpdateEntry {
    Ref* target;
    SelectorCallback selector;
    int priority;
    unsigned int order;  ///< keeps equal priorities in scheduling order
    bool paused;
    bool active;
  };

  void tick(Timer& timer, float deltaSeconds);
  void compact();
  void releaseTarget(Ref* target);

  std::vector<Timer> m_timers;
  std::vector<UpdateEntry> m_updates;
  unsigned int m_nextOrder = 0;
  float m_timeScale = 1.0f;
  bool m_updating = false;
  bool m_needsCompaction = false;
};

}  // namespace engine
