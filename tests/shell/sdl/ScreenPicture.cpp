/*
 * Turns image files into packed RGBA byte pictures and does the pixel arithmetic the screenshot
 * comparisons rest on. A picture comes in through load, is cut, resized or composited into an
 * expected picture, and meanDifference then reduces two pictures to one number. The pixel loops go
 * through at(), which checks no range, so callers keep areas inside the picture; blend alone
 * clips.
 */
#include "ScreenPicture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdlib>

ScreenPicture ScreenPicture::load(const std::string& path) {
  ScreenPicture picture;
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (loaded == nullptr) return picture;
  // Whatever the file held becomes four bytes in R, G, B, A memory order, so index 3 is the alpha
  // on either byte order.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (rgba == nullptr) return picture;
  picture.width = rgba->w;
  picture.height = rgba->h;
  picture.rgba.resize(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y) {
    // Rows are copied one by one because the surface's pitch may exceed width * 4, while the
    // vector has no padding.
    const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
    std::copy(row, row + rgba->w * 4, picture.rgba.begin() + static_cast<std::ptrdiff_t>(y) * rgba->w * 4);
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return picture;
}

ScreenPicture ScreenPicture::crop(int x, int y, int w, int h) const {
  ScreenPicture part;
  part.width = w;
  part.height = h;
  part.rgba.resize(static_cast<std::size_t>(w) * h * 4);
  for (int row = 0; row < h; ++row) {
    for (int column = 0; column < w; ++column) {
      std::copy(at(x + column, y + row), at(x + column, y + row) + 4, part.at(column, row));
    }
  }
  return part;
}

ScreenPicture ScreenPicture::scaled(int w, int h) const {
  ScreenPicture result;
  result.width = w;
  result.height = h;
  result.rgba.resize(static_cast<std::size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const int x0 = x * width / w;
      // The span is at least one pixel, so enlarging repeats pixels instead of dividing by zero.
      // Width 5 to 2 averages [0, 2) and [2, 5); width 2 to 4 reads columns 0, 0, 1, 1.
      const int x1 = std::max(x0 + 1, (x + 1) * width / w);
      const int y0 = y * height / h;
      const int y1 = std::max(y0 + 1, (y + 1) * height / h);
      double sum[4] = {};
      for (int sy = y0; sy < y1; ++sy) {
        for (int sx = x0; sx < x1; ++sx) {
          for (int c = 0; c < 4; ++c) sum[c] += at(sx, sy)[c];
        }
      }
      const double count = static_cast<double>((x1 - x0) * (y1 - y0));
      for (int c = 0; c < 4; ++c) result.at(x, y)[c] = static_cast<std::uint8_t>(std::lround(sum[c] / count));
    }
  }
  return result;
}

void ScreenPicture::blend(const ScreenPicture& top, int x, int y) {
  for (int row = 0; row < top.height; ++row) {
    for (int column = 0; column < top.width; ++column) {
      const int px = x + column;
      const int py = y + row;
      if (px < 0 || py < 0 || px >= width || py >= height) continue;
      const std::uint8_t* source = top.at(column, row);
      std::uint8_t* target = at(px, py);
      // Colour 200 with alpha 128 over 100 gives 150; the target's own alpha stays as it was.
      const double alpha = source[3] / 255.0;
      for (int c = 0; c < 3; ++c) {
        target[c] = static_cast<std::uint8_t>(std::lround(source[c] * alpha + target[c] * (1.0 - alpha)));
      }
    }
  }
}

double meanDifference(const ScreenPicture& a, const ScreenPicture& b, const PixelRect& area,
                      const std::vector<PixelRect>& skip) {
  double sum = 0.0;
  long count = 0;
  for (int y = area.y; y < area.y + area.h; ++y) {
    for (int x = area.x; x < area.x + area.w; ++x) {
      bool skipped = false;
      for (const PixelRect& rect : skip) skipped = skipped || rect.contains(x, y);
      if (skipped) continue;
      for (int c = 0; c < 3; ++c) sum += std::abs(static_cast<int>(a.at(x, y)[c]) - static_cast<int>(b.at(x, y)[c]));
      count += 3;
    }
  }
  // An area that is empty or wholly skipped reads as 0, the same as a perfect match.
  return count == 0 ? 0.0 : sum / static_cast<double>(count);
}
