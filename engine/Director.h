#pragma once

#include <cstdint>
#include <vector>

#include "engine/Types.h"

namespace engine {

class ActionManager;
class Backend;
class KeypadDispatcher;
class Scene;
class Scheduler;
class TouchDispatcher;

enum class Projection { TwoD, ThreeD };

/// Runs the scenes: one frame at a time, the scheduler (actions first), a
/// pending scene change, drawing through the backend, the per-frame hooks of
/// the object base and the autorelease pool. The window size is in window
/// units (the backend's pixels); the design size is what the game lays out
/// in (800 x 480), and the game scales its scenes from one to the other.
/// Main thread only.
class Director {
 public:
  static Director* sharedDirector();

  /// The platform below the engine, installed by whoever runs it (the
  /// desktop runner, the headless runner of tests and tools); null
  /// uninstalls it, and nothing is drawn until the next one. Not owned; set
  /// it before any picture is loaded.
  void setBackend(Backend* backend);
  Backend& getBackend();

  /// The window (drawing surface) size in window units.
  void setFrameSize(const Size& size);
  Size getWinSize() const { return m_winSize; }
  Size getWinSizeInPixels() const { return m_winSize; }
  Size getVisibleSize() const { return m_winSize; }
  Point getVisibleOrigin() const { return Point(); }
  /// The game's layout space, 800 x 480 unless changed.
  void setDesignSize(const Size& size) { m_designSize = size; }
  Size getDesignSize() const { return m_designSize; }
  /// Window width / design width and window height / design height.
  float getDesignScaleX() const;
  float getDesignScaleY() const;

  void setProjection(Projection projection) { m_projection = projection; }
  Projection getProjection() const { return m_projection; }
  /// Seconds between frames the frame loop aims for (1/60 by default).
  void setAnimationInterval(double seconds);
  double getAnimationInterval() const { return m_animationInterval; }
  /// Stops and restarts the frame loop: while stopped `mainLoop` does nothing.
  void stopAnimation() { m_animating = false; }
  void startAnimation() { m_animating = true; }
  bool isAnimating() const { return m_animating; }
  /// While paused, frames are drawn but no action or scheduled function runs.
  void pause() { m_paused = true; }
  void resume() { m_paused = false; }
  bool isPaused() const { return m_paused; }

  /// The first scene; it becomes the running scene on the next frame.
  void runWithScene(Scene* scene);
  /// Swaps the running scene on the next frame; the old one is cleaned up.
  void replaceScene(Scene* scene);
  /// Puts `scene` over the running one, which is paused but kept.
  void pushScene(Scene* scene);
  /// Goes back to the scene under the running one; ends when none is left.
  void popScene();
  Scene* getRunningScene() const { return m_runningScene; }
  /// The scene that becomes the running one at the next frame, if any.
  Scene* getNextScene() const { return m_nextScene; }

  /// Asks the frame loop to end; the scenes are taken down on the next frame.
  void end() { m_endRequested = true; }
  bool isEndRequested() const { return m_endRequested; }
  /// Takes down every scene now and forgets the end request.
  void purgeScenes();

  /// One turn of the frame loop: a frame when the loop is running.
  void mainLoop(float deltaSeconds);
  /// One frame, whatever the loop state: the scheduler and actions run, and
  /// the scene is drawn again only when something in it changed since the
  /// last drawing (SceneChanges.h), an action runs, the scene was switched
  /// or a redraw was asked for.
  void drawScene(float deltaSeconds);
  /// The next frame is drawn even if nothing changed (the window was
  /// uncovered, resized, or lost its pictures).
  void requestRedraw() { m_redrawRequested = true; }
  /// Frames actually drawn (a frame with nothing changed is not).
  unsigned int getDrawnFrames() const { return m_drawnFrames; }
  float getDeltaTime() const { return m_deltaTime; }
  unsigned int getTotalFrames() const { return m_totalFrames; }
  /// Draws the running scene into the backend's current target.
  void visitRunningScene();

  /// View coordinates (y down) to GL coordinates (y up) and back.
  Point convertToGL(const Point& viewPoint) const;
  Point convertToUI(const Point& glPoint) const;

  Scheduler* getScheduler() const { return m_scheduler; }
  ActionManager* getActionManager() const { return m_actionManager; }
  TouchDispatcher* getTouchDispatcher() const { return m_touchDispatcher; }
  KeypadDispatcher* getKeypadDispatcher() const { return m_keypadDispatcher; }

  void setClearColor(const Color4B& color) {
    m_clearColor = color;
    m_redrawRequested = true;
  }

 private:
  Director();
  void setNextScene();

  Backend* m_backend = nullptr;
  Scheduler* m_scheduler = nullptr;
  ActionManager* m_actionManager = nullptr;
  TouchDispatcher* m_touchDispatcher = nullptr;
  KeypadDispatcher* m_keypadDispatcher = nullptr;
  Scene* m_runningScene = nullptr;  ///< retained
  Scene* m_nextScene = nullptr;     ///< retained
  std::vector<Scene*> m_sceneStack;  ///< retained; the top is the running (or next) scene
  bool m_cleanupRunningScene = true;  ///< false when a push keeps the old scene
  Size m_winSize{800.0f, 480.0f};
  Size m_designSize{800.0f, 480.0f};
  Projection m_projection = Projection::ThreeD;
  double m_animationInterval = 1.0 / 60.0;
  bool m_animating = true;
  bool m_paused = false;
  bool m_endRequested = false;
  float m_deltaTime = 0.0f;
  unsigned int m_totalFrames = 0;
  unsigned int m_drawnFrames = 0;
  bool m_redrawRequested = true;
  std::uint64_t m_drawnChanges = 0;  ///< the scene-change count the last drawing showed
  Color4B m_clearColor{0, 0, 0, 255};
};

}  // namespace engine
