#pragma once

#include <cstdint>

#include "engine/base/Geometry.h"

namespace engine {

/// An opaque colour, 0..255 per channel; sprites and labels multiply their
/// pictures by it (white leaves them unchanged).
struct Color3B {
  std::uint8_t r = 255;
  std::uint8_t g = 255;
  std::uint8_t b = 255;

  constexpr Color3B() = default;
  constexpr Color3B(std::uint8_t red, std::uint8_t green, std::uint8_t blue) : r(red), g(green), b(blue) {}
  bool operator==(const Color3B& other) const { return r == other.r && g == other.g && b == other.b; }
  bool operator!=(const Color3B& other) const { return !(*this == other); }

  static constexpr Color3B white() { return {255, 255, 255}; }
  static constexpr Color3B black() { return {0, 0, 0}; }
};

/// A colour with opacity, 0..255 per channel.
struct Color4B {
  std::uint8_t r = 255;
  std::uint8_t g = 255;
  std::uint8_t b = 255;
  std::uint8_t a = 255;

  constexpr Color4B() = default;
  constexpr Color4B(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha)
      : r(red), g(green), b(blue), a(alpha) {}
  bool operator==(const Color4B& other) const {
    return r == other.r && g == other.g && b == other.b && a == other.a;
  }
  bool operator!=(const Color4B& other) const { return !(*this == other); }
};

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

/// Point arithmetic the nodes and actions need.
inline Point operator+(const Point& a, const Point& b) { return {a.x + b.x, a.y + b.y}; }
inline Point operator-(const Point& a, const Point& b) { return {a.x - b.x, a.y - b.y}; }
inline Point operator*(const Point& a, float f) { return {a.x * f, a.y * f}; }

/// True when `point` lies inside `rect`, edges included (as touch hit tests expect).
inline bool rectContainsPoint(const Rect& rect, const Point& point) {
  return point.x >= rect.origin.x && point.x <= rect.origin.x + rect.size.width && point.y >= rect.origin.y &&
         point.y <= rect.origin.y + rect.size.height;
}

inline float rectMaxX(const Rect& rect) { return rect.origin.x + rect.size.width; }
inline float rectMaxY(const Rect& rect) { return rect.origin.y + rect.size.height; }

}  // namespace engine
