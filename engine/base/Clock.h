#pragma once

#include <functional>

namespace engine {

/// The game's only source of the wall-clock time. By default it is
/// `time(nullptr)`; tests replace it to start the game on a chosen date.
using ClockSource = std::function<long()>;

/// Seconds since 1970-01-01 00:00 UTC.
long now();

/// Replaces the clock; an empty function restores `time(nullptr)`.
void setClock(ClockSource source);

}  // namespace engine
