#pragma once

#include "engine/base/Geometry.h"

namespace engine {

/// A 2D affine map: x' = a x + c y + tx, y' = b x + d y + ty.
struct AffineTransform {
  float a = 1.0f;
  float b = 0.0f;
  float c = 0.0f;
  float d = 1.0f;
  float tx = 0.0f;
  float ty = 0.0f;

  static AffineTransform identity() { return {}; }

  Point apply(const Point& point) const { return {a * point.x + c * point.y + tx, b * point.x + d * point.y + ty}; }
  /// This map after `first`: (this * first)(p) = this(first(p)).
  AffineTransform after(const AffineTransform& first) const;
  AffineTransform inverted() const;
  /// The axis-aligned box holding the mapped rectangle.
  Rect apply(const Rect& rect) const;
};

}  // namespace engine
