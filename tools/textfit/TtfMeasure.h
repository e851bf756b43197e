#pragma once

#include <map>
#include <string>
#include <tuple>

#include "engine/backend/headless/HeadlessBackend.h"

struct _TTF_Font;

namespace textfit {

/// The headless backend measuring text with the real fonts through SDL_ttf,
/// as the SDL backend does, so that the engine's own line breaking gives the
/// lines a device shows.
class TtfMeasure : public engine::HeadlessBackend {
 public:
  TtfMeasure();
  ~TtfMeasure() override;
  TtfMeasure(const TtfMeasure&) = delete;
  TtfMeasure& operator=(const TtfMeasure&) = delete;

  /// False (with `error()`) when SDL_ttf cannot start.
  bool ready() const { return m_ready; }
  const std::string& error() const { return m_error; }

  float measureText(const engine::FontSpec& font, const std::string& utf8) override;
  float lineHeight(const engine::FontSpec& font) override;

 private:
  _TTF_Font* font(const engine::FontSpec& spec);

  bool m_ready = false;
  std::string m_error;
  std::map<std::tuple<std::string, int, int>, _TTF_Font*> m_fonts;
};

}  // namespace textfit
