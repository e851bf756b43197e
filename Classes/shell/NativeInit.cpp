#include "shell/NativeInit.h"

#include "engine/Director.h"
#include "engine/NotificationCenter.h"
#include "engine/TextureCache.h"
#include "shell/AppDelegate.h"

const char* const kComeToForegroundEvent = "event_come_to_foreground";

namespace {

/// Lives from the first surface to `nativeShutdown`.
AppDelegate* g_delegate = nullptr;

}  // namespace

void nativeInit(int width, int height) {
  if (g_delegate != nullptr) {
    // Our backends keep no drawing state besides the pictures, so reloading
    // them is all a new context needs.
    engine::TextureCache::sharedTextureCache()->reloadAllTextures();
    engine::NotificationCenter::sharedNotificationCenter()->postNotification(kComeToForegroundEvent);
    return;
  }
  engine::Director::sharedDirector()->setFrameSize(
      engine::Size(static_cast<float>(width), static_cast<float>(height)));
  g_delegate = new AppDelegate();
  g_delegate->applicationDidFinishLaunching();
}

void nativeShutdown() {
  delete g_delegate;
  g_delegate = nullptr;
}
