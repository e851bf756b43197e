#pragma once

#include <cstdint>
#include <string>
#include <vector>

/// A picture as RGBA bytes, top row first, read with SDL_image.
struct ScreenPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;

  /// An empty picture (width 0) when the file cannot be read.
  static ScreenPicture load(const std::string& path);

  const std::uint8_t* at(int x, int y) const { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
  std::uint8_t* at(int x, int y) { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
  /// The part [x, x + w) x [y, y + h).
  ScreenPicture crop(int x, int y, int w, int h) const;
  /// Scaled to `w` x `h` by area averaging.
  ScreenPicture scaled(int w, int h) const;
  /// `top` drawn over this picture with its alpha, its top left corner at (x, y).
  void blend(const ScreenPicture& top, int x, int y);
};

/// A rectangle in picture pixels (origin top left).
struct PixelRect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
  bool contains(int px, int py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};

/// The mean difference per colour channel (0..255) between two pictures of
/// the same size over `area`, leaving out the pixels inside any of `skip`.
double meanDifference(const ScreenPicture& a, const ScreenPicture& b, const PixelRect& area,
                      const std::vector<PixelRect>& skip = {});
