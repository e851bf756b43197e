#include "engine/base/Random.h"

#include <cstdlib>
#include <utility>

namespace engine {
namespace {

RandomSource& source() {
  static RandomSource s_source;
  return s_source;
}

}  // namespace

long nextRandom() {
  RandomSource& custom = source();
  return custom ? custom() : lrand48();
}

void seedRandom(long seed) { srand48(seed); }

void setRandomSource(RandomSource replacement) { source() = std::move(replacement); }

}  // namespace engine
