/*
 * Measures text with fonts that are opened on first use and kept until destruction. Failures do
 * not throw: m_error keeps the first one, and measuring falls back to a width of 0 or an estimated
 * line height.
 */
#include "TtfMeasure.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace textfit {

TtfMeasure::TtfMeasure() {
  if (TTF_Init() != 0) {
    m_error = std::string("SDL_ttf: ") + TTF_GetError();
    return;
  }
  m_ready = true;
}

TtfMeasure::~TtfMeasure() {
  for (auto& entry : m_fonts) {
    // Fonts must be closed before TTF_Quit shuts the library down.
    if (entry.second != nullptr) TTF_CloseFont(entry.second);
  }
  if (m_ready) TTF_Quit();
}

_TTF_Font* TtfMeasure::font(const engine::FontSpec& spec) {
  // The SDL backend opens a font at the size rounded to whole pixels.
  const int size = std::max(1, static_cast<int>(std::lround(spec.size)));
  // Keyed by the rounded size, so 23.6 and 24.2 share one font.
  const auto key = std::make_tuple(spec.path, spec.faceIndex, size);
  auto found = m_fonts.find(key);
  if (found != m_fonts.end()) return found->second;
  TTF_Font* opened = m_ready ? TTF_OpenFontIndex(spec.path.c_str(), size, spec.faceIndex) : nullptr;
  if (opened == nullptr && m_error.empty()) m_error = "cannot open the font " + spec.path;
  // A failed opening is stored as null too, so it is not tried again.
  m_fonts[key] = opened;
  return opened;
}

float TtfMeasure::measureText(const engine::FontSpec& spec, const std::string& utf8) {
  TTF_Font* opened = font(spec);
  int width = 0;
  int height = 0;
  if (opened == nullptr || utf8.empty() || TTF_SizeUTF8(opened, utf8.c_str(), &width, &height) != 0) return 0.0f;
  return static_cast<float>(width);
}

float TtfMeasure::lineHeight(const engine::FontSpec& spec) {
  TTF_Font* opened = font(spec);
  // Without a font, size 24 gives 28.8, rounded up to 29.
  return opened != nullptr ? static_cast<float>(TTF_FontLineSkip(opened)) : std::ceil(spec.size * 1.2f);
}

}  // namespace textfit
