/*
 * Builds an overlay whose caption carries the page number it was given.
 */
#include "menus/StandInAchievementLayer.h"

#include <new>
#include <string>

StandInAchievementLayer* StandInAchievementLayer::create(int page) {
  auto* layer = new (std::nothrow) StandInAchievementLayer(page);
  if (layer == nullptr) return nullptr;
  // On failure the reference from new is released here; on success autorelease hands it to the
  // pool.
  if (!layer->init()) {
    layer->release();
    return nullptr;
  }
  layer->autorelease();
  return layer;
}

StandInAchievementLayer::StandInAchievementLayer(int page)
    : StandInOverlayLayer("Achievements (stand-in), page " + std::to_string(page)) {}
