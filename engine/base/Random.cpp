#include "engine/base/Random.h"

#include <cstdlib>
#include <utility>

namespace engine {
namespace {

RandomSource& source() {
  static RandomSource s_source;
  return s_source;
}

/// The state of the cosmetic generator (erand48's own 48 bits), apart from
/// the one `lrand48` keeps.
struct CosmeticGenerator {
  std::optional<long> seed;
  unsigned short state[3] = {0, 0, 0};
};

CosmeticGenerator& cosmetic() {
  static CosmeticGenerator s_generator;
  return s_generator;
}

}  // namespace

long nextRandom() {
  RandomSource& custom = source();
  return custom ? custom() : lrand48();
}

void seedRandom(long seed) { srand48(seed); }

void setRandomSource(RandomSource replacement) { source() = std::move(replacement); }

long nextCosmeticRandom() {
  CosmeticGenerator& generator = cosmetic();
  if (!generator.seed) return nextRandom();
  return nrand48(generator.state);
}

void seedCosmeticRandom(long seed) {
  CosmeticGenerator& generator = cosmetic();
  generator.seed = seed;
  // The layout srand48 gives its own state: the seed's low 32 bits above 0x330E.
  const auto bits = static_cast<unsigned long>(seed);
  generator.state[0] = 0x330E;
  generator.state[1] = static_cast<unsigned short>(bits & 0xFFFFu);
  generator.state[2] = static_cast<unsigned short>((bits >> 16) & 0xFFFFu);
}

void clearCosmeticSeed() { cosmetic().seed.reset(); }

std::optional<long> cosmeticSeed() { return cosmetic().seed; }

}  // namespace engine
