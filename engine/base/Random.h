#pragma once

#include <functional>
#include <optional>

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

/// Draws for looks only (a unit's alternative picture, an enemy's idle
/// action, an animation's wait), never for what the rules decide. Unseeded
/// they come from the same stream as `nextRandom`; once seeded they have a
/// generator of their own, so a seeded game's boards do not depend on how
/// many frames, and so how many cosmetic draws, ran between two taps.
long nextCosmeticRandom();

/// Gives the cosmetic draws their own generator seeded with `seed`; nothing
/// shares the rules' stream again until `clearCosmeticSeed`.
void seedCosmeticRandom(long seed);
/// Back to one stream for both.
void clearCosmeticSeed();
/// The seed of the cosmetic generator, when it has its own.
std::optional<long> cosmeticSeed();

}  // namespace engine
