#pragma once

#include <functional>

namespace engine {

/// The game's only source of random numbers. By default every draw is one
/// `lrand48()` and seeding is `srand48()`, so a seeded game replays exactly;
/// tests replace the source to script the draws.
using RandomSource = std::function<long()>;

/// Draws the next number (0 .. 2^31-1 from the default source).
long nextRandom();

/// Seeds the default source (`srand48`).
void seedRandom(long seed);

/// Replaces the source; an empty function restores `lrand48`.
void setRandomSource(RandomSource source);

}  // namespace engine
