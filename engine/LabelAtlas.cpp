/*
 * Draws a string as a row of equal cells cut from one atlas picture. initWithString loads the
 * picture and works out its grid, setString stores the text and sizes the node, and draw turns
 * each character into two triangles, handed to the renderer in a single call.
 */
#include "engine/LabelAtlas.h"

#include "engine/Renderer.h"
#include "engine/SceneChanges.h"
#include "engine/TextureCache.h"
#include "engine/base/Create.h"

namespace engine {

LabelAtlas* LabelAtlas::create(const std::string& text, const std::string& charMapFile, int itemWidth,
                               int itemHeight, char startCharacter) {
  return createWith<LabelAtlas>(&LabelAtlas::initWithString, text, charMapFile, itemWidth, itemHeight,
                                startCharacter);
}

bool LabelAtlas::initWithString(const std::string& text, const std::string& charMapFile, int itemWidth,
                                int itemHeight, char startCharacter) {
  if (itemWidth <= 0 || itemHeight <= 0) return false;
  Texture2D* texture = TextureCache::sharedTextureCache()->addImage(charMapFile);
  if (!texture) return false;
  // This retain is paired with the release in the destructor; the early returns above leave
  // m_texture null, so nothing is released for them.
  texture->retain();
  m_texture = texture;
  m_itemWidth = itemWidth;
  m_itemHeight = itemHeight;
  // Whole cells only: a picture 100 pixels wide with 16-pixel cells has 6 columns, and the last 4
  // pixels are unused.
  m_columns = texture->getPixelsWide() / itemWidth;
  m_rows = texture->getPixelsHigh() / itemHeight;
  m_startCharacter = static_cast<unsigned char>(startCharacter);
  // Must follow the cell sizes, from which setString computes the content size.
  setString(text);
  return true;
}

LabelAtlas::~LabelAtlas() {
  if (m_texture) m_texture->release();
}

void LabelAtlas::setString(const std::string& text) {
  assignChanged(m_text, text);
  // Width counts bytes, so "12:30" with cells 10 wide is 50 wide.
  setContentSize(Size(static_cast<float>(m_itemWidth) * static_cast<float>(text.size()), static_cast<float>(m_itemHeight)));
}

void LabelAtlas::draw(Renderer& renderer, const AffineTransform& toWorld) {
  if (!m_texture || m_text.empty() || m_displayedOpacity == 0) return;
  const float textureWidth = static_cast<float>(m_texture->getPixelsWide());
  const float textureHeight = static_cast<float>(m_texture->getPixelsHigh());
  const Color4B color(m_displayedColor.r, m_displayedColor.g, m_displayedColor.b, m_displayedOpacity);
  m_vertices.clear();
  for (std::size_t i = 0; i < m_text.size(); ++i) {
    // Going through unsigned char keeps codes above 127 from turning negative.
    const int cell = static_cast<int>(static_cast<unsigned char>(m_text[i])) - static_cast<int>(m_startCharacter);
    // A skipped character still uses up its index, so the ones after it keep their places.
    if (cell < 0 || cell >= m_columns * m_rows) continue;
    // With 16-pixel cells in a 64 x 64 picture starting at '0', the character '6' is cell 6:
    // column 2, row 1, so u0 is 0.5 and v0 is 0.25.
    const float u0 = static_cast<float>((cell % m_columns) * m_itemWidth) / textureWidth;
    const float v0 = static_cast<float>((cell / m_columns) * m_itemHeight) / textureHeight;
    const float u1 = u0 + static_cast<float>(m_itemWidth) / textureWidth;
    const float v1 = v0 + static_cast<float>(m_itemHeight) / textureHeight;
    const float x0 = static_cast<float>(i) * static_cast<float>(m_itemWidth);
    const float x1 = x0 + static_cast<float>(m_itemWidth);
    const float y1 = static_cast<float>(m_itemHeight);
    const Point bl = toWorld.apply(Point(x0, 0)), br = toWorld.apply(Point(x1, 0));
    const Point tl = toWorld.apply(Point(x0, y1)), tr = toWorld.apply(Point(x1, y1));
    // Node y grows upwards but v grows down the picture, so the bottom corners take v1 and the top
    // ones v0.
    const Vertex quad[6] = {{bl.x, bl.y, u0, v1, color}, {br.x, br.y, u1, v1, color}, {tl.x, tl.y, u0, v0, color},
                            {tl.x, tl.y, u0, v0, color}, {br.x, br.y, u1, v1, color}, {tr.x, tr.y, u1, v0, color}};
    m_vertices.insert(m_vertices.end(), quad, quad + 6);
  }
  renderer.drawTriangles(this, m_texture, m_vertices);
}

}  // namespace engine
