/*
 * Starts the SDL backend, attaches it to the shared director, launches the application and drives
 * frames until something ends the run, then takes everything down again while the backend still
 * exists. Each turn of the loop passes SDL events to the touch, keypad and text dispatchers, lets
 * the input script act, advances the director, saves the screenshots that are due and sleeps off
 * the rest of the frame interval. The loop holds the application, backend and options by
 * reference, so all three must outlive it.
 */
#include "engine/backend/sdl/SdlRunner.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <memory>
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
#include "engine/base/EventLine.h"
#include "engine/base/FrameHook.h"
#include "engine/base/Log.h"
#include "engine/base/MessageBox.h"

namespace engine {
namespace {

SDL_Window* g_messageWindow = nullptr;

/// Message boxes as dialogs when there is a screen to show them on, else a log line.
void showMessageBox(const char* text, const char* title) {
  // SDL returns null while no video driver is running, and a std::string cannot be built from
  // null.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  // The driver names are tested first, so without a visible screen SDL is never asked for a dialog
  // that nobody could close.
  if (driver == "offscreen" || driver == "dummy" ||
      SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title, text, g_messageWindow) != 0) {
    log("%s: %s", title, text);
  }
}

long long millisecondsSince1970() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

class FrameLoop {
 public:
  FrameLoop(Application& application, SdlBackend& backend, const SdlRunOptions& options)
      : m_application(application), m_backend(backend), m_options(options) {
    // The caller's hooks are copied and the copy's screenshot hook is replaced, whatever the
    // options held there. The lambda keeps `this`, so the loop must not be copied or moved while
    // the script player lives.
    if (options.input != nullptr) {
      InputScriptPlayer::Hooks hooks = options.inputHooks;
      hooks.screenshot = [this](const std::string& name) { return savePicture(name + ".png"); };
      m_script = std::make_unique<InputScriptPlayer>(*options.input, hooks);
    }
  }

  /// 0, or 1 when the input script failed.
  int run() {
    Director* director = Director::sharedDirector();
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    const Uint64 start = SDL_GetPerformanceCounter();
    Uint64 last = start;
    std::vector<double> shots = m_options.screenshotTimes;
    // Sorted so that one index can walk the times; a time it has passed is not looked at again.
    std::sort(shots.begin(), shots.end());
    std::size_t nextShot = 0;
    while (!m_quit && !director->isEndRequested()) {
      pollEvents();
      const Uint64 now = SDL_GetPerformanceCounter();
      // A long stall (a dragged window) counts as one slow frame, not a jump.
      const float delta = std::min(0.25f, static_cast<float>(now - last) / static_cast<float>(frequency));
      last = now;
      // The script acts after the real input and before the frame, so its effects are in place
      // when the director runs. When it ends the run, no further frame is played.
      if (m_script && !playScript(delta)) break;
      // The speed applies after the cap on stalls: at speed 4 a stall of two seconds counts as
      // 0.25 and moves the game on by one second.
      director->mainLoop(delta * static_cast<float>(m_options.speed));
      if (m_options.startedAtMillis > 0 && director->getTotalFrames() == 1) {
        EventLine("first-frame").field("ms", millisecondsSince1970() - m_options.startedAtMillis).send();
      }
      // Real seconds up to the start of this frame, not scaled by the speed, so screenshot times
      // and the time limit follow the wall clock.
      const double running = static_cast<double>(now - start) / static_cast<double>(frequency);
      // Several times can fall due in one frame: with shots at 1.0 and 1.1 and 1.2 seconds
      // running, both are saved now.
      while (nextShot < shots.size() && running >= shots[nextShot]) {
        screenshot();
        ++nextShot;
      }
      // Tested after the screenshots, so a shot timed exactly at the limit is still saved.
      if (m_options.seconds > 0.0 && running >= m_options.seconds) break;
      const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / static_cast<double>(frequency);
      const double wait = director->getAnimationInterval() - spent;
      // The wait is cut to whole milliseconds: an interval of 0.020 with 0.0075 spent leaves
      // 0.0125, a delay of 12 ms. A frame that overran its interval is followed by the next one at
      // once.
      if (wait > 0.0) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
    }
    return m_status;
  }

 private:
  /// Plays the script's next step before a frame of `delta` real seconds;
  /// false when the run ends with it.
  bool playScript(float delta) {
    // The script is given both clocks: a delta of 0.02 at speed 3 is 0.02 real seconds and 0.06
    // seconds of frame time.
    const double frameSeconds = static_cast<double>(delta) * m_options.speed;
    switch (m_script->beforeFrame(delta, frameSeconds)) {
      case InputScriptPlayer::State::Running:
        return true;
      case InputScriptPlayer::State::Finished:
        // With a time limit the run outlasts its script. Dropping the player makes the loop's null
        // test skip this method from the next frame on.
        if (m_options.seconds > 0.0) {
          m_script.reset();
          return true;
        }
        return false;
      case InputScriptPlayer::State::Failed:
        tell("input: " + m_script->error());
        m_status = 1;
        return false;
    }
    return true;
  }

  void tell(const std::string& message) {
    if (m_options.tell) {
      m_options.tell(message);
    } else {
      log("%s", message.c_str());
    }
  }

  void pollEvents() {
    TouchDispatcher& touches = *Director::sharedDirector()->getTouchDispatcher();
    SDL_Event event;
    // The whole queue is emptied before each frame. A `break` inside the switch ends only the
    // handling of one event, not this loop.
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
          // Motion without a held left button is mere hovering; the flag keeps moves and ends from
          // reaching the dispatcher without a touch that began.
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
      // Return and backspace come as key presses rather than as SDL text input, so they are passed
      // to the text field from here.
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
    if (event == SDL_WINDOWEVENT_EXPOSED || event == SDL_WINDOWEVENT_SIZE_CHANGED) {
      // The window's pixels may be gone; an idle screen is drawn again.
      Director::sharedDirector()->requestRedraw();
    }
    // The flag pairs the two calls: a window that is shown at startup, without having been
    // minimised, does not count as a return to the foreground.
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
    // Timed shots and F12 share the counter, which starts at shot_1.png and moves on even if
    // saving fails.
    savePicture("shot_" + std::to_string(++m_shots) + ".png");
  }

  bool savePicture(const std::string& name) {
    // Reached with an empty folder only by the script's shots, since screenshot() has already
    // returned in that case.
    const std::string folder = m_options.screenshotFolder.empty() ? "." : m_options.screenshotFolder;
    const std::string path = folder + "/" + name;
    if (m_backend.savePicture(0, path)) {
      log("sdl runner: screenshot %s", path.c_str());
      return true;
    }
    tell("sdl runner: cannot save the screenshot " + path + ": " + SDL_GetError());
    return false;
  }

  Application& m_application;
  SdlBackend& m_backend;
  const SdlRunOptions& m_options;
  bool m_quit = false;
  bool m_mouseDown = false;
  bool m_background = false;
  int m_shots = 0;
  int m_status = 0;
  std::unique_ptr<InputScriptPlayer> m_script;
};

}  // namespace

int runSdlApplication(Application& application, const SdlRunOptions& options) {
  SdlWindowOptions window;
  window.title = options.title;
  window.width = options.width;
  window.height = options.height;
  window.hidden = options.hidden;
  window.renderer = options.renderer;
  std::string error;
  std::unique_ptr<SdlBackend> backend = SdlBackend::create(window, error);
  if (!backend) {
    log("sdl runner: %s", error.c_str());
    return 1;
  }
  Director* director = Director::sharedDirector();
  // The backend, frame size and message box are set before the launch, because the application may
  // already use them there.
  director->setBackend(backend.get());
  director->setFrameSize(Size(static_cast<float>(options.width), static_cast<float>(options.height)));
  g_messageWindow = backend->window();
  setMessageBoxFunction(showMessageBox);

  int status = 0;
  if (application.applicationDidFinishLaunching()) {
    // The loop is a temporary, so it and its script player are destroyed at the end of this
    // statement, before the teardown below.
    status = FrameLoop(application, *backend, options).run();
  } else {
    // A failed launch still goes through the full teardown, as it may have loaded pictures or
    // sounds before giving up.
    log("sdl runner: the application did not launch");
    status = 1;
  }

  // Everything that holds a picture or a sound goes before the backend does.
  director->purgeScenes();
  AudioEngine::sharedEngine()->stopBackgroundMusic(true);
  AudioEngine::sharedEngine()->stopAllEffects();
  SpriteFrameCache::sharedSpriteFrameCache()->removeSpriteFrames();
  TextureCache::sharedTextureCache()->removeAllTextures();
  // A frame of zero length drains the main thread's release queue and the autorelease pool, so
  // objects let go above are destroyed while the backend is still there. Hooks that are still
  // scheduled run once more, with a delta of 0.
  runFrame(0.0f);
  setMessageBoxFunction(nullptr);
  // Cleared before the backend goes, since the pointer came from it.
  g_messageWindow = nullptr;
  director->setBackend(nullptr);
  Texture2D::detachFromBackend(*backend);
  backend.reset();
  return status;
}

}  // namespace engine
