/*
 * Plain value types for positions, sizes and rectangles, where a Rect is a Point and a Size
 * compared part by part and every coordinate starts at zero.
 */
#pragma once

namespace engine {

/// A position in design or screen units.
struct Point {
  float x = 0.0f;
  float y = 0.0f;

  Point() = default;
  Point(float px, float py) : x(px), y(py) {}
  // The comparison is exact, with no tolerance, so rounding makes two points differ, and a NaN
  // coordinate makes a point differ from itself.
  bool operator==(const Point& other) const { return x == other.x && y == other.y; }
  bool operator!=(const Point& other) const { return !(*this == other); }
};

struct Size {
  float width = 0.0f;
  float height = 0.0f;

  Size() = default;
  Size(float w, float h) : width(w), height(h) {}
  bool operator==(const Size& other) const { return width == other.width && height == other.height; }
  bool operator!=(const Size& other) const { return !(*this == other); }
};

/// An axis-aligned rectangle: its bottom-left corner and its size.
struct Rect {
  Point origin;
  Size size;

  Rect() = default;
  Rect(float x, float y, float width, float height) : origin(x, y), size(width, height) {}
  bool operator==(const Rect& other) const { return origin == other.origin && size == other.size; }
  bool operator!=(const Rect& other) const { return !(*this == other); }
};

}  // namespace engine
