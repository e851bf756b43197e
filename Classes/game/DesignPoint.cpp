/*
 * Turns design coordinates into screen positions through the shared layout manager.
 */
#include "game/DesignPoint.h"

#include "toolkit/LayoutManager.h"

engine::Point designPoint(float x, float y) { return LayoutManager::sharedLayoutManager()->toRealPosition(x, y); }
