#pragma once

#include <string>

#include "engine/Sprite.h"

namespace engine {

/// Text in a system font (see `Fonts`): one line of its natural width, or
/// wrapped and aligned inside a fixed box (`dimensions`; a height of 0 grows
/// with the lines). The text is drawn white and tinted by the label's colour;
/// the content size is the box. Anchored at its centre.
class LabelTTF : public Sprite {
 public:
  static LabelTTF* create();
  static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize);
  static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize,
                          const Size& dimensions, TextHAlignment hAlignment,
                          TextVAlignment vAlignment = TextVAlignment::Top);
  bool init() override;
  bool initWithString(const std::string& text, const std::string& fontName, float fontSize, const Size& dimensions,
                      TextHAlignment hAlignment, TextVAlignment vAlignment);

  virtual void setString(const std::string& text);
  const std::string& getString() const { return m_text; }
  void setFontName(const std::string& fontName);
  const std::string& getFontName() const { return m_fontName; }
  void setFontSize(float fontSize);
  float getFontSize() const { return m_fontSize; }
  void setDimensions(const Size& dimensions);
  const Size& getDimensions() const { return m_dimensions; }
  void setHorizontalAlignment(TextHAlignment alignment);
  TextHAlignment getHorizontalAlignment() const { return m_hAlignment; }
  void setVerticalAlignment(TextVAlignment alignment);
  TextVAlignment getVerticalAlignment() const { return m_vAlignment; }
  /// The lines as laid out for the current text.
  int getLineCount() const { return m_lineCount; }

 protected:
  void updateTexture();

  std::string m_text;
  std::string m_fontName;
  float m_fontSize = 12.0f;
  Size m_dimensions;  ///< (0, 0): one line of natural width
  TextHAlignment m_hAlignment = TextHAlignment::Center;
  TextVAlignment m_vAlignment = TextVAlignment::Top;
  int m_lineCount = 0;
};

}  // namespace engine
