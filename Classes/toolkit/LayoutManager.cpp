/*
 * Keeps one lazily made object whose two factors turn design positions into real ones by
 * multiplication. The real size lives in statics, so it outlasts a purge and the next instance
 * starts from it.
 */
#include "toolkit/LayoutManager.h"

#include <new>

#include "data/GameInfo.h"

namespace {

LayoutManager* g_sharedLayoutManager = nullptr;

}  // namespace

float LayoutManager::s_realGameWidth = 800.0f;
float LayoutManager::s_realGameHeight = 480.0f;

LayoutManager* LayoutManager::sharedLayoutManager() {
  if (g_sharedLayoutManager == nullptr) {
    auto* manager = new (std::nothrow) LayoutManager();
    if (manager != nullptr && !manager->init()) {
      // A failed init leaves the shared pointer null, so the next call tries again.
      manager->release();
      manager = nullptr;
    }
    g_sharedLayoutManager = manager;
  }
  return g_sharedLayoutManager;
}

void LayoutManager::purgeSharedLayoutManager() {
  if (g_sharedLayoutManager == nullptr) return;
  g_sharedLayoutManager->release();
  g_sharedLayoutManager = nullptr;
}

bool LayoutManager::init() {
  const engine::Size design = GameInfo::getDesignSize();
  // With a real width of 1200 and a design width of 800 the factor is 1.5, and a design x of 100
  // maps to 150.
  m_horizontalFactor = s_realGameWidth / design.width;
  m_verticalFactor = s_realGameHeight / design.height;
  return true;
}

void LayoutManager::reSetRealGameSize(float width, float height) {
  s_realGameWidth = width;
  s_realGameHeight = height;
  init();
}

engine::Point LayoutManager::toRealPosition(const engine::Point& designPoint) const {
  return toRealPosition(designPoint.x, designPoint.y);
}

engine::Point LayoutManager::toRealPosition(float x, float y) const {
  return engine::Point(x * m_horizontalFactor, y * m_verticalFactor);
}
