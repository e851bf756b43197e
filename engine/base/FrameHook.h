#pragma once

#include "engine/base/MemberCallback.h"

namespace engine {

/// A function run once per frame on the main thread, given the time since the
/// previous frame in seconds.
using FrameCallback = MemberCallback<float>;

/// Runs `callback` on `target` every frame until it is unscheduled. The target
/// is not retained: it must unschedule itself before it dies. Scheduling the
/// same pair twice keeps one entry. Main thread only.
void scheduleEveryFrame(Ref* target, FrameCallback callback);

/// Stops the pair; safe from inside a running hook, and for pairs that are not
/// scheduled.
void unscheduleEveryFrame(Ref* target, FrameCallback callback);

/// Stops every hook of `target`.
void unscheduleAllFor(Ref* target);

bool isScheduledEveryFrame(const Ref* target, FrameCallback callback);

/// One frame of the main loop: runs the hooks in the order they were scheduled
/// (a hook scheduled during the frame first runs in the next one), then drops
/// the references workers handed to the main thread (MainThreadReleaseQueue.h)
/// and drains the autorelease pool. The frame loop calls it once per frame;
/// tests call it by hand.
void runFrame(float deltaSeconds);

}  // namespace engine
