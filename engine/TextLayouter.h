#pragma once

#include <string>

#include "engine/backend/Backend.h"

namespace engine {

/// Breaks text into lines and places them in the label's box, with the
/// backend's measurements. Lines break at newlines and, when the box has a
/// width, where the next word would not fit: after spaces and around CJK
/// characters, or inside a word too long for a line of its own. Without a
/// width the box is as wide as the widest line; without a height, as high as
/// the lines.
class TextLayouter {
 public:
  TextLayouter() = delete;

  static TextLayout layout(Backend& backend, const FontSpec& font, const std::string& text, const Size& dimensions,
                           TextHAlignment hAlignment, TextVAlignment vAlignment);
};

}  // namespace engine
