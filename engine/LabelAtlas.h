#pragma once

#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/backend/Backend.h"

namespace engine {

class Texture2D;

/// Text drawn from a character atlas: a picture of equal glyph cells, row by
/// row, the first cell showing `startCharacter` and each next cell the next
/// character code. Characters outside the atlas leave their cell empty.
/// Anchored at its bottom-left corner; the content size is one cell per
/// character.
class LabelAtlas : public Node {
 public:
  /// Null (logged) when the atlas picture is missing.
  static LabelAtlas* create(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                            char startCharacter);
  bool initWithString(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                      char startCharacter);

  void setString(const std::string& text);
  const std::string& getString() const { return m_text; }
  Texture2D* getTexture() const { return m_texture; }

  void draw(Renderer& renderer, const AffineTransform& toWorld) override;

 protected:
  ~LabelAtlas() override;

 private:
  std::string m_text;
  Texture2D* m_texture = nullptr;  ///< retained
  int m_itemWidth = 0;
  int m_itemHeight = 0;
  int m_columns = 0;
  int m_rows = 0;
  unsigned char m_startCharacter = '0';
  std::vector<Vertex> m_vertices;  ///< reused between frames
};

}  // namespace engine
