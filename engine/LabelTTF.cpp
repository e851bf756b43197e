/*
 * Shows text as a sprite whose texture is a picture of the whole laid-out string. Every setter
 * that changes a value ends in updateTexture, which resolves the font, lays the lines out, makes a
 * new picture and fits the sprite's box to it. That is costly, so setters return early when the
 * value is unchanged; changing several properties in turn still rebuilds once for each.
 */
#include "engine/LabelTTF.h"

#include "engine/Director.h"
#include "engine/Fonts.h"
#include "engine/TextLayouter.h"
#include "engine/base/Create.h"

namespace engine {

LabelTTF* LabelTTF::create() { return engine::create<LabelTTF>(); }

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize) {
  return create(text, fontName, fontSize, Size(), TextHAlignment::Center, TextVAlignment::Top);
}

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize,
                           const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
  return createWith<LabelTTF>(&LabelTTF::initWithString, text, fontName, fontSize, dimensions, hAlignment,
                              vAlignment);
}

// The default label has no text, so it makes no picture until setString gives it some.
bool LabelTTF::init() {
  return initWithString("", "", 12.0f, Size(), TextHAlignment::Center, TextVAlignment::Top);
}

bool LabelTTF::initWithString(const std::string& text, const std::string& fontName, float fontSize,
                              const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
  if (!Sprite::init()) return false;
  // Fields are set directly and not through the setters, so the picture is built once, after all
  // of them are known.
  m_text = text;
  m_fontName = fontName;
  // A size of zero or less becomes 12 here, whereas setFontSize ignores such a value and keeps the
  // current size.
  m_fontSize = fontSize > 0.0f ? fontSize : 12.0f;
  m_dimensions = dimensions;
  m_hAlignment = hAlignment;
  m_vAlignment = vAlignment;
  updateTexture();
  return true;
}

void LabelTTF::setString(const std::string& text) {
  if (text == m_text) return;
  m_text = text;
  updateTexture();
}

void LabelTTF::setFontName(const std::string& fontName) {
  if (fontName == m_fontName) return;
  m_fontName = fontName;
  updateTexture();
}

void LabelTTF::setFontSize(float fontSize) {
  if (fontSize == m_fontSize || fontSize <= 0.0f) return;
  m_fontSize = fontSize;
  updateTexture();
}

void LabelTTF::setDimensions(const Size& dimensions) {
  if (dimensions == m_dimensions) return;
  m_dimensions = dimensions;
  updateTexture();
}

void LabelTTF::setHorizontalAlignment(TextHAlignment alignment) {
  if (alignment == m_hAlignment) return;
  m_hAlignment = alignment;
  updateTexture();
}

void LabelTTF::setVerticalAlignment(TextVAlignment alignment) {
  if (alignment == m_vAlignment) return;
  m_vAlignment = alignment;
  updateTexture();
}

void LabelTTF::updateTexture() {
  // Empty text needs no font or layout: the old picture is dropped and the box becomes the
  // requested dimensions, so a label without fixed dimensions shrinks to (0, 0).
  if (m_text.empty()) {
    setTexture(nullptr);
    m_lineCount = 0;
    setTextureRect(Rect(0, 0, m_dimensions.width, m_dimensions.height));
    return;
  }
  Backend& backend = Director::sharedDirector()->getBackend();
  const FontSpec font = Fonts::resolve(m_fontName, m_fontSize, m_text);
  const TextLayout layout = TextLayouter::layout(backend, font, m_text, m_dimensions, m_hAlignment, m_vAlignment);
  // Counted from the layout, so lines made by wrapping are included, and the count is right even
  // if no picture can be made.
  m_lineCount = static_cast<int>(layout.lines.size());
  Texture2D* texture = Texture2D::createWithText(font, layout);
  setTexture(texture);
  // Without a picture the label still takes the size of its layout, so code that positions things
  // by its content size keeps working.
  if (!texture) {
    setTextureRect(Rect(0, 0, layout.size.width, layout.size.height));
    return;
  }
  // The picture may be rounded up to whole pixels; the box is the content.
  setTextureRect(Rect(0, 0, static_cast<float>(texture->getPixelsWide()), static_cast<float>(texture->getPixelsHigh())),
                 false, Size(static_cast<float>(texture->getPixelsWide()), static_cast<float>(texture->getPixelsHigh())));
}

}  // namespace engine
