#pragma once

namespace engine {

/// Whether a screen is in the middle of something that ignores input (a
/// merge sliding, an enemy walking, a dialog flying in), so that a program
/// driving the game waits before its next touch. Each owner marks itself
/// busy and idle again; endless idle loops never mark. Main thread only.
void markBusy(const void* owner);
void markIdle(const void* owner);
/// True while any owner is marked.
bool isBusy();
/// How many owners are marked (for tests).
int busyOwnerCount();

}  // namespace engine
