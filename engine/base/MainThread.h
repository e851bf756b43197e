#pragma once

namespace engine {

/// True on the engine's main thread: the thread that runs the frame loop,
/// touches and every callback of the screens. By default it is the thread that
/// started the program.
bool isMainThread();

/// Makes the calling thread the main thread; the frame loop's owner calls it
/// when its loop runs on a thread of its own (a phone's GL thread).
void setMainThread();

}  // namespace engine
