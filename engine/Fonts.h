#pragma once

#include <string>

#include "engine/backend/Backend.h"

namespace engine {

/// Picks the font file of a label: a font file the caller names (found
/// through the search path, or by absolute path), else by content: the
/// Chinese font (WenQuanYi Micro Hei) for text with CJK characters or a name
/// that asks for it, the Latin font (DejaVu Sans) otherwise.
class Fonts {
 public:
  Fonts() = delete;

  static FontSpec resolve(const std::string& fontName, float size, const std::string& text);
  /// True when `text` has characters of the CJK ranges (U+2E80 and above).
  static bool hasWideCharacters(const std::string& text);

  static void setLatinFont(const std::string& path);
  static void setChineseFont(const std::string& path, int faceIndex);
  static std::string latinFont();
  static std::string chineseFont();
};

}  // namespace engine
