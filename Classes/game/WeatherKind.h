#pragma once

#include "engine/Sprite.h"

/// What tells snow, rain and sakura apart: where their layer lives, how many
/// particles fall, what a particle looks like and how it falls. The drawing
/// functions each take fresh random numbers.
struct WeatherKind {
  enum class Particle {
    Picture,  ///< a sprite of a picture file
    Frame,    ///< a sprite of a cached frame
    Petal,    ///< a spinning sakura petal, animated
  };

  const char* name;  ///< for the log
  int tag;           ///< of the weather layer in the game scene
  int baseCount;     ///< particles before the random extra of 0 .. 9
  Particle particle;
  const char* picture;   ///< file or frame name; unused by petals
  float (*drawScale)();  ///< particle scale
  float (*drawWait)();   ///< seconds before each fall
  float (*drawFall)();   ///< seconds a fall lasts

  static const WeatherKind& snow();
  static const WeatherKind& rain();
  static const WeatherKind& sakura();
};

namespace weather {

/// Particles start spread evenly along a line just above the screen.
constexpr float kDesignWidth = 800.0f;
constexpr float kStartHeight = 520.0f;
/// How far a particle falls: from above the top to below the bottom.
constexpr float kFallHeight = 560.0f;
constexpr float kPetalSecondsPerFrame = 0.2f;
constexpr float kPetalRotation = 60.0f;
/// z-order of a particle inside its weather layer.
constexpr int kParticleZOrder = 10;

/// The spacing of `count` particles across the design width, in whole units.
inline int particleSpacing(int count) { return count > 0 ? static_cast<int>(kDesignWidth) / count : 0; }

}  // namespace weather
