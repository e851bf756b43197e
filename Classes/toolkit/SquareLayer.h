#pragma once

#include "engine/Layer.h"

/// A rectangular frame of 24-unit tiles around `columns` x `rows` fill tiles,
/// its bottom-left corner at the layer's origin and its content size the
/// frame's, (columns + 2) x (rows + 2) tiles. The tutorial frames its hint
/// texts with it.
class SquareLayer : public engine::Layer {
 public:
  static SquareLayer* createWithSize(int columns, int rows);
  bool initWithSize(int columns, int rows);

  /// The side of one tile in design units.
  static constexpr float kTileSize = 24.0f;

 protected:
  ~SquareLayer() override = default;

 private:
  void addTile(const char* frameName, float x, float y);
};
