#pragma once

#include "toolkit/BasicLayer.h"

/// Opens on a level already passed (z 101, tag 10020): a new game of it, or
/// the map.
class PlayAgainLayer : public BasicLayer {
 public:
  static PlayAgainLayer* create();
  bool init() override;
  void initSprites() override;
  void initMenu() override;
  engine::MenuItem* closeButton() override { return menuButton(1); }

  void onMapClick(engine::Ref* sender);
  void onPlayAgainClick(engine::Ref* sender);

 protected:
  ~PlayAgainLayer() override = default;
};
