#pragma once

#include "engine/base/Geometry.h"

/// A design position (800 x 480, origin bottom left) as the screen places it.
engine::Point designPoint(float x, float y);
