#pragma once

#include <string>

#include "engine/Texture2D.h"
#include "engine/Types.h"

namespace engine {

/// A region of a picture that a sprite shows. `rect` is in the picture's
/// pixels (origin top left) with the size of the region as drawn; a rotated
/// region is stored in the picture turned 90 degrees clockwise. A trimmed
/// frame keeps its untrimmed `originalSize` and the `offset` of the region's
/// centre from the untrimmed centre (y up).
class SpriteFrame : public Ref {
 public:
  static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect);
  static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Point& offset,
                                        const Size& originalSize);
  /// A region of the picture file `filename`; null when it cannot be read.
  static SpriteFrame* create(const std::string& filename, const Rect& rect);

  Texture2D* getTexture() const { return m_texture; }
  const Rect& getRect() const { return m_rect; }
  bool isRotated() const { return m_rotated; }
  const Point& getOffset() const { return m_offset; }
  const Size& getOriginalSize() const { return m_originalSize; }

 protected:
  ~SpriteFrame() override;

 private:
  SpriteFrame() = default;

  Texture2D* m_texture = nullptr;  ///< retained
  Rect m_rect;
  bool m_rotated = false;
  Point m_offset;
  Size m_originalSize;
};

}  // namespace engine
