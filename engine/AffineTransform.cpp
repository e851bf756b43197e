/*
 * Composes, inverts and applies 2D affine maps. The results are new values; the operands stay
 * unchanged.
 */
#include "engine/AffineTransform.h"

#include <algorithm>

namespace engine {

AffineTransform AffineTransform::after(const AffineTransform& first) const {
  AffineTransform result;
  result.a = a * first.a + c * first.b;
  result.b = b * first.a + d * first.b;
  result.c = a * first.c + c * first.d;
  result.d = b * first.c + d * first.d;
  // The first map's offset goes through this map's linear part before this offset is added, so the
  // order of the two maps matters.
  result.tx = a * first.tx + c * first.ty + tx;
  result.ty = b * first.tx + d * first.ty + ty;
  return result;
}

AffineTransform AffineTransform::inverted() const {
  const float determinant = a * d - b * c;
  // A node scaled to zero has no inverse; mapping everything to its origin
  // keeps hit tests false instead of producing NaNs.
  if (determinant == 0.0f) return {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
  const float inverse = 1.0f / determinant;
  AffineTransform result;
  result.a = d * inverse;
  result.b = -b * inverse;
  result.c = -c * inverse;
  result.d = a * inverse;
  // The offset is undone after the linear part. With scale 2 and tx 10, x = 5 maps to 20; the
  // inverse has tx = -20 / 4 = -5 and gives 0.5 * 20 - 5 = 5.
  result.tx = (c * ty - d * tx) * inverse;
  result.ty = (b * tx - a * ty) * inverse;
  return result;
}

// All four corners are needed, because a rotation or mirroring can make any of them the extreme
// one. Mirroring x turns a box spanning 0 to 10 into one spanning -10 to 0, still with a positive
// width.
Rect AffineTransform::apply(const Rect& rect) const {
  const Point corners[4] = {
      apply(rect.origin),
      apply(Point(rect.origin.x + rect.size.width, rect.origin.y)),
      apply(Point(rect.origin.x, rect.origin.y + rect.size.height)),
      apply(Point(rect.origin.x + rect.size.width, rect.origin.y + rect.size.height)),
  };
  float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
  for (const Point& corner : corners) {
    minX = std::min(minX, corner.x);
    maxX = std::max(maxX, corner.x);
    minY = std::min(minY, corner.y);
    maxY = std::max(maxY, corner.y);
  }
  return Rect(minX, minY, maxX - minX, maxY - minY);
}

}  // namespace engine
