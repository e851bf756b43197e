#include "engine/backend/sdl/SdlRunner.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "engine/Application.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/IMEDispatcher.h"
#include "engine/KeypadDispatcher.h"
#include "engine/NotificationCenter.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"
#include "engine/TouchDispatcher.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/base/FrameHook.h"
#include "engine/base/Log.h"
#include "engine/base/MessageBox.h"

namespace engine {
namespace {

SDL_Window* g_messageWindow = nullptr;

/// Message boxes as dialogs when there is a screen to show them on, else a log line.
void showMessageBox(const char* text, const char* title) {
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (driver == "offscreen" || driver == "dummy" ||
      SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title, text, g_messageWindow) != 0) {
    log("%s: %s", title, text);
  }
}

class FrameLoop {
 public:
  FrameLoop(Application& application, SdlBackend& backend, const SdlRunOptions& options)
      : m_application(application), m_backend(backend), m_options(options) {}

  void run() {
    Director* director = Director::sharedDirector();
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    const Uint64 start = SDL_GetPerformanceCounter();
    Uint64 last = start;
    std::vector<double> shots = m_options.screenshotTimes;
    std::sort(shots.begin(), shots.end());
    std::size_t nextShot = 0;
    while (!m_quit && !director->isEndRequested()) {
      pollEvents();
      const Uint64 now = SDL_GetPerformanceCounter();
      // A long stall (a dragged window) counts as one slow frame, not a jump.
      const float delta = std::min(0.25f, static_cast<float>(now - last) / static_cast<float>(frequency));
      last = now;
      director->mainLoop(delta);
      const double running = static_cast<double>(now - start) / static_cast<double>(frequency);
      while (nextShot < shots.size() && running >= shots[nextShot]) {
        screenshot();
        ++nextShot;
      }
      if (m_options.seconds > 0.0 && running >= m_options.seconds) break;
      const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / static_cast<double>(frequency);
      const double wait = director->getAnimationInterval() - spent;
      if (wait > 0.0) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
    }
  }

 private:
  void pollEvents() {
    TouchDispatcher& touches = *Director::sharedDirector()->getTouchDispatcher();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      float x = 0, y = 0;
      switch (event.type) {
        case SDL_QUIT:
          m_quit = true;
          break;
        case SDL_MOUSEBUTTONDOWN:
          if (event.button.button != SDL_BUTTON_LEFT) break;
          m_backend.windowToView(event.button.x, event.button.y, x, y);
          m_mouseDown = true;
          touches.touchBegan(0, Point(x, y));
          break;
        case SDL_MOUSEMOTION:
          if (!m_mouseDown) break;
          m_backend.windowToView(event.motion.x, event.motion.y, x, y);
          touches.touchMoved(0, Point(x, y));
          break;
        case SDL_MOUSEBUTTONUP:
          if (event.button.button != SDL_BUTTON_LEFT || !m_mouseDown) break;
          m_backend.windowToView(event.button.x, event.button.y, x, y);
          m_mouseDown = false;
          touches.touchEnded(0, Point(x, y));
          break;
        case SDL_KEYDOWN:
          key(event.key.keysym.sym);
          break;
        case SDL_TEXTINPUT:
          IMEDispatcher::sharedDispatcher()->dispatchInsertText(event.text.text);
          break;
        case SDL_WINDOWEVENT:
          window(event.window.event);
          break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
          // The pictures are gone with the context: read them again.
          TextureCache::sharedTextureCache()->reloadAllTextures();
          NotificationCenter::sharedNotificationCenter()->postNotification("event_come_to_foreground");
          break;
        default:
          break;
      }
    }
  }

  void key(SDL_Keycode code) {
    switch (code) {
      case SDLK_ESCAPE:
      case SDLK_AC_BACK:
        Director::sharedDirector()->getKeypadDispatcher()->dispatchBackClicked();
        break;
      case SDLK_MENU:
        Director::sharedDirector()->getKeypadDispatcher()->dispatchMenuClicked();
        break;
      case SDLK_BACKSPACE:
        IMEDispatcher::sharedDispatcher()->dispatchDeleteBackward();
        break;
      case SDLK_RETURN:
      case SDLK_KP_ENTER:
        IMEDispatcher::sharedDispatcher()->dispatchInsertText("\n");
        break;
      case SDLK_F12:
        screenshot();
        break;
      default:
        break;
    }
  }

  void window(Uint8 event) {
    if (event == SDL_WINDOWEVENT_MINIMIZED && !m_background) {
      m_background = true;
      m_application.applicationDidEnterBackground();
    } else if ((event == SDL_WINDOWEVENT_RESTORED || event == SDL_WINDOWEVENT_SHOWN) && m_background) {
      m_background = false;
      m_application.applicationWillEnterForeground();
    }
  }

  void screenshot() {
    if (m_options.screenshotFolder.empty()) return;
    const std::string path = m_options.screenshotFolder + "/shot_" + std::to_string(++m_shots) + ".png";
    if (m_backend.savePicture(0, path)) {
      log("sdl runner: screenshot %s", path.c_str());
    } else {
      log("sdl runner: cannot save the screenshot %s: %s", path.c_str(), SDL_GetError());
    }
  }

  Application& m_application;
  SdlBackend& m_backend;
  const SdlRunOptions& m_options;
  bool m_quit = false;
  bool m_mouseDown = false;
  bool m_background = false;
  int m_shots = 0;
};

}  // namespace

int runSdlApplication(Application& application, const SdlRunOptions& options) {
  SdlWindowOptions window;
  window.title = options.title;
  window.width = options.width;
  window.height = options.height;
  window.hidden = options.hidden;
  std::string error;
  std::unique_ptr<SdlBackend> backend = SdlBackend::create(window, error);
  if (!backend) {
    log("sdl runner: %s", error.c_str());
    return 1;
  }
  Director* director = Director::sharedDirector();
  director->setBackend(backend.get());
  director->setFrameSize(Size(static_cast<float>(options.width), static_cast<float>(options.height)));
  g_messageWindow = backend->window();
  setMessageBoxFunction(showMessageBox);

  int status = 0;
  if (application.applicationDidFinishLaunching()) {
    FrameLoop(application, *backend, options).run();
  } else {
    log("sdl runner: the application did not launch");
    status = 1;
  }

  // Everything that holds a picture or a sound goes before the backend does.
  director->purgeScenes();
  AudioEngine::sharedEngine()->stopBackgroundMusic(true);
  AudioEngine::sharedEngine()->stopAllEffects();
  SpriteFrameCache::sharedSpriteFrameCache()->removeSpriteFrames();
  TextureCache::sharedTextureCache()->removeAllTextures();
  runFrame(0.0f);
  setMessageBoxFunction(nullptr);
  g_messageWindow = nullptr;
  director->setBackend(nullptr);
  Texture2D::detachFromBackend(*backend);
  backend.reset();
  return status;
}

}  // namespace engine
