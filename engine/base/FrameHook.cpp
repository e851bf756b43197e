#include "engine/base/FrameHook.h"

#include <algorithm>
#include <vector>

#include "engine/base/Assert.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/MainThread.h"
#include "engine/base/MainThreadReleaseQueue.h"

namespace engine {
namespace {

struct Hook {
  Ref* target;
  FrameCallback callback;
  bool active;  ///< false once unscheduled; the entry is removed after the frame
};

struct HookList {
  std::vector<Hook> hooks;
  bool running = false;  ///< inside runFrame: entries are only marked, not erased
};

HookList& hookList() {
  static HookList* s_list = new HookList();
  return *s_list;
}

std::vector<Hook>::iterator findActive(std::vector<Hook>& hooks, const Ref* target,
                                       FrameCallback callback) {
  return std::find_if(hooks.begin(), hooks.end(), [&](const Hook& hook) {
    return hook.active && hook.target == target && hook.callback == callback;
  });
}

void removeInactive(std::vector<Hook>& hooks) {
  hooks.erase(std::remove_if(hooks.begin(), hooks.end(), [](const Hook& hook) { return !hook.active; }),
              hooks.end());
}

}  // namespace

void scheduleEveryFrame(Ref* target, FrameCallback callback) {
  if (!KOB_ASSERT(isMainThread() && target && callback)) return;
  std::vector<Hook>& hooks = hookList().hooks;
  if (findActive(hooks, target, callback) != hooks.end()) return;
  hooks.push_back({target, callback, true});
}

void unscheduleEveryFrame(Ref* target, FrameCallback callback) {
  if (!KOB_ASSERT(isMainThread())) return;
  HookList& list = hookList();
  auto found = findActive(list.hooks, target, callback);
  if (found == list.hooks.end()) return;
  found->active = false;
  if (!list.running) removeInactive(list.hooks);
}

void unscheduleAllFor(Ref* target) {
  if (!KOB_ASSERT(isMainThread())) return;
  HookList& list = hookList();
  for (Hook& hook : list.hooks) {
    if (hook.target == target) hook.active = false;
  }
  if (!list.running) removeInactive(list.hooks);
}

bool isScheduledEveryFrame(const Ref* target, FrameCallback callback) {
  std::vector<Hook>& hooks = hookList().hooks;
  return findActive(hooks, target, callback) != hooks.end();
}

void runFrame(float deltaSeconds) {
  if (!KOB_ASSERT(isMainThread())) return;
  HookList& list = hookList();
  // A hook that ran a frame of its own would drain objects its caller still uses.
  if (!KOB_ASSERT(!list.running)) return;
  list.running = true;
  // Indexes, not iterators: a hook may schedule another, which grows the vector.
  const std::size_t count = list.hooks.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (!list.hooks[i].active) continue;
    const Hook hook = list.hooks[i];
    hook.callback(hook.target, deltaSeconds);
  }
  list.running = false;
  removeInactive(list.hooks);
  // Before the pool: what a released screen autoreleases goes in this frame.
  drainMainThreadReleases();
  AutoreleasePool::mainPool().drain();
}

}  // namespace engine
