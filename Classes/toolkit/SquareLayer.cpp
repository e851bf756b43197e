/*
 * Builds a tiled frame in one pass at creation: the content size first, then corners, edges and
 * fill, each placed by addTile in design units and converted to real positions there.
 */
#include "toolkit/SquareLayer.h"

#include "engine/Sprite.h"
#include "engine/base/Create.h"
#include "toolkit/LayoutManager.h"

namespace {

/// Slightly larger than the step, so that neighbouring tiles leave no seam.
constexpr float kTileScale = 1.05f;

}  // namespace

SquareLayer* SquareLayer::createWithSize(int columns, int rows) {
  return engine::createWith<SquareLayer>(&SquareLayer::initWithSize, columns, rows);
}

bool SquareLayer::initWithSize(int columns, int rows) {
  if (!engine::Layer::init()) return false;
  // Left edge of the right-hand column: 3 columns give 24 * 3 + 24 = 96, after fill tiles at 24,
  // 48 and 72.
  const float right = kTileSize * static_cast<float>(columns) + kTileSize;
  const float top = kTileSize * static_cast<float>(rows) + kTileSize;
  // The frame's own extent, so that what sits on it can be measured against it.
  const engine::Point corner = LayoutManager::sharedLayoutManager()->toRealPosition(right + kTileSize, top + kTileSize);
  setContentSize(engine::Size(corner.x, corner.y));
  addTile("h09.png", 0.0f, 0.0f);
  addTile("h11.png", right, 0.0f);
  addTile("h03.png", 0.0f, top);
  addTile("h05.png", right, top);
  // Starts at 1 because row 0 belongs to the bottom corners; with no rows the loop adds nothing
  // and the corners meet.
  for (int i = 1; i <= rows; ++i) {
    addTile("h06.png", 0.0f, kTileSize * static_cast<float>(i));
    addTile("h08.png", right, kTileSize * static_cast<float>(i));
  }
  for (int i = 1; i <= columns; ++i) {
    addTile("h10.png", kTileSize * static_cast<float>(i), 0.0f);
    addTile("h04.png", kTileSize * static_cast<float>(i), top);
  }
  for (int m = 1; m <= columns; ++m) {
    for (int n = 1; n <= rows; ++n) {
      addTile("h07.png", kTileSize * static_cast<float>(m), kTileSize * static_cast<float>(n));
    }
  }
  return true;
}

void SquareLayer::addTile(const char* frameName, float x, float y) {
  engine::Sprite* tile = engine::Sprite::createWithSpriteFrameName(frameName);
  // A missing frame leaves a gap in the square but does not fail the layer.
  if (tile == nullptr) return;
  tile->setScale(kTileScale);
  // Positions name a tile's bottom-left corner, so the enlargement spills only right and up, over
  // the neighbouring tiles.
  tile->setAnchorPoint(engine::Point(0.0f, 0.0f));
  tile->setPosition(LayoutManager::sharedLayoutManager()->toRealPosition(x, y));
  addChild(tile);
}
