/*
 * Draws the director's running scene into an off-screen texture and saves it as a picture, in a
 * temporary folder that the first call for it creates.
 */
#include "SceneShots.h"

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>

#include "engine/Director.h"
#include "engine/RenderTexture.h"
#include "engine/Scene.h"

namespace gameshots {

const std::string& shotFolder(const char* prefix) {
  static const std::string folder = [prefix] {
    std::string pattern = std::string("/tmp/") + prefix + "_XXXXXX";
    const char* made = mkdtemp(pattern.data());
    return std::string(made != nullptr ? made : "/tmp");
  }();
  return folder;
}

bool saveRunningScene(const std::string& path, int width, int height) {
  engine::Scene* scene = engine::Director::sharedDirector()->getRunningScene();
  engine::RenderTexture* picture = engine::RenderTexture::create(width, height);
  if (scene == nullptr || picture == nullptr) return false;
  picture->begin();
  picture->render(scene);
  picture->end();
  return picture->saveToFile(path);
}

void removeShotFolder(const std::string& folder) {
  // If mkdtemp failed, the folder is /tmp itself, and this comparison keeps the recursive removal
  // from emptying it.
  if (std::getenv("KOB_KEEP_SHOTS") == nullptr && folder != "/tmp") std::filesystem::remove_all(folder);
}

}  // namespace gameshots
