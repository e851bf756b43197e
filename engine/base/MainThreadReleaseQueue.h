#pragma once

#include <cstddef>

namespace engine {

class Ref;

/// Hands the caller's reference to `object` to the main thread. A worker's
/// reference may be the last one of a screen (a server call's target, say),
/// whose destructor must run where the scene graph and the textures live. On
/// the main thread the reference is dropped at once; on any other thread it
/// waits in a queue for the next drain. Null is ignored.
void releaseOnMainThread(Ref* object);

/// Drops every reference queued so far, in the order they came, and gives how
/// many. Main thread only. `runFrame` calls it every frame; a process without
/// a frame loop (a tool, a test without the engine) calls it itself, or the
/// queued objects live on. References that other threads queue while it
/// drains wait for the next drain.
std::size_t drainMainThreadReleases();

/// References waiting for the next drain.
std::size_t pendingMainThreadReleases();

}  // namespace engine
