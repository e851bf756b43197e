/*
 * Fills a layer's rectangle with one colour. The colour is split into the node's colour and
 * opacity, and draw uses the displayed values of both, sending one untextured quad. Creation
 * without a size covers the window.
 */
#include "engine/LayerColor.h"

#include "engine/Director.h"
#include "engine/Renderer.h"
#include "engine/base/Create.h"

namespace engine {

LayerColor* LayerColor::create() { return engine::create<LayerColor>(); }

LayerColor* LayerColor::create(const Color4B& color) {
  // The cast picks one of the two initWithColor overloads, as the bare name would be ambiguous to
  // the template.
  return createWith<LayerColor>(static_cast<bool (LayerColor::*)(const Color4B&)>(&LayerColor::initWithColor),
                                color);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
  return createWith<LayerColor>(
      static_cast<bool (LayerColor::*)(const Color4B&, float, float)>(&LayerColor::initWithColor), color, width,
      height);
}

// Opacity starts at 0, so a default layer draws nothing until that is raised.
bool LayerColor::init() { return initWithColor(Color4B(0, 0, 0, 0)); }

bool LayerColor::initWithColor(const Color4B& color) {
  const Size win = Director::sharedDirector()->getWinSize();
  return initWithColor(color, win.width, win.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
  // Must come first, since Layer::init sets the content size to the window's and would overwrite
  // the size given here.
  if (!Layer::init()) return false;
  m_color = Color3B(color.r, color.g, color.b);
  // Color4B(255, 0, 0, 128) becomes a red colour with opacity 128.
  m_opacity = color.a;
  setContentSize(Size(width, height));
  return true;
}

void LayerColor::changeWidth(float width) { setContentSize(Size(width, m_contentSize.height)); }
void LayerColor::changeHeight(float height) { setContentSize(Size(m_contentSize.width, height)); }
void LayerColor::changeWidthAndHeight(float width, float height) { setContentSize(Size(width, height)); }

void LayerColor::draw(Renderer& renderer, const AffineTransform& toWorld) {
  if (m_displayedOpacity == 0) return;
  const float w = m_contentSize.width;
  const float h = m_contentSize.height;
  // Corners run bottom-left, bottom-right, top-left, top-right, each transformed on its own, so a
  // rotated layer stays correct.
  const Point corners[4] = {toWorld.apply(Point(0, 0)), toWorld.apply(Point(w, 0)), toWorld.apply(Point(0, h)),
                            toWorld.apply(Point(w, h))};
  const Point uv[4] = {};
  renderer.drawQuad(this, nullptr, corners, uv,
                    Color4B(m_displayedColor.r, m_displayedColor.g, m_displayedColor.b, m_displayedOpacity));
}

}  // namespace engine
