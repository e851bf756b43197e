#pragma once

#include <string>

#include "engine/Node.h"
#include "engine/SpriteFrame.h"

namespace engine {

/// Shows a picture, a region of one, or a sprite frame; anchored at its
/// centre. Its colour tints the picture and its opacity fades it. An empty
/// sprite (no picture) draws nothing until it is given a frame.
///
/// The `create` functions return null (logged) when the picture or frame is
/// missing, as the engine's create convention says: check the result.
class Sprite : public Node {
 public:
  static Sprite* create();
  static Sprite* create(const std::string& filename);
  static Sprite* create(const std::string& filename, const Rect& rect);
  static Sprite* createWithTexture(Texture2D* texture);
  static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);
  static Sprite* createWithSpriteFrame(SpriteFrame* frame);
  static Sprite* createWithSpriteFrameName(const std::string& frameName);

  bool init() override;
  virtual bool initWithFile(const std::string& filename);
  virtual bool initWithFile(const std::string& filename, const Rect& rect);
  virtual bool initWithTexture(Texture2D* texture);
  virtual bool initWithTexture(Texture2D* texture, const Rect& rect);
  virtual bool initWithSpriteFrame(SpriteFrame* frame);
  virtual bool initWithSpriteFrameName(const std::string& frameName);

  /// Shows `frame`: its picture, region and untrimmed size (the content size).
  virtual void setDisplayFrame(SpriteFrame* frame);
  /// What is shown now, as a new (autoreleased) frame.
  SpriteFrame* displayFrame() const;
  bool isFrameDisplayed(const SpriteFrame* frame) const;
  void setTexture(Texture2D* texture);
  Texture2D* getTexture() const { return m_texture; }
  /// Shows `rect` of the picture (pixels, origin top left); the content size
  /// becomes its size.
  void setTextureRect(const Rect& rect);
  void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
  const Rect& getTextureRect() const { return m_rect; }
  bool isTextureRectRotated() const { return m_rectRotated; }

  void setFlipX(bool flipped);
  bool isFlipX() const { return m_flipX; }
  void setFlipY(bool flipped);
  bool isFlipY() const { return m_flipY; }

  void draw(Renderer& renderer, const AffineTransform& toWorld) override;
  /// The drawn quad in the sprite's own space (bottom left, bottom right, top
  /// left, top right) and the picture coordinates of its corners.
  void quad(Point corners[4], Point uv[4]) const;

 protected:
  ~Sprite() override;

  Texture2D* m_texture = nullptr;  ///< retained
  Rect m_rect;                     ///< shown region, pixels of the picture
  bool m_rectRotated = false;
  Point m_frameOffset;  ///< the frame's trim offset (y up)
  bool m_flipX = false;
  bool m_flipY = false;
};

}  // namespace engine
