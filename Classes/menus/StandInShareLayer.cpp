/*
 * Shows the share message in an overlay's caption, and separately offers a static screenshot that
 * needs no instance of the layer.
 */
#include "menus/StandInShareLayer.h"

#include <new>
#include <string>

#include "engine/Director.h"
#include "engine/RenderTexture.h"
#include "engine/Scene.h"
#include "engine/base/FileUtils.h"

StandInShareLayer* StandInShareLayer::create(const std::string& message) {
  auto* layer = new (std::nothrow) StandInShareLayer(message);
  if (layer == nullptr) return nullptr;
  if (!layer->init()) {
    layer->release();
    return nullptr;
  }
  layer->autorelease();
  return layer;
}

StandInShareLayer::StandInShareLayer(const std::string& message)
    : StandInOverlayLayer("Share (stand-in): " + message) {}

// Returns false when no scene is running or the picture can't be created; otherwise the result is
// that of the file write.
bool StandInShareLayer::saveScreenshot() {
  engine::Director* director = engine::Director::sharedDirector();
  engine::Scene* scene = director->getRunningScene();
  const engine::Size window = director->getWinSize();
  engine::RenderTexture* picture =
      engine::RenderTexture::create(static_cast<int>(window.width), static_cast<int>(window.height));
  if (scene == nullptr || picture == nullptr) return false;
  // The scene must be rendered between begin() and end() to land in the picture instead of on the
  // screen.
  picture->begin();
  picture->render(scene);
  picture->end();
  return picture->saveToFile(engine::FileUtils::getWritablePath() + "/share.png");
}
