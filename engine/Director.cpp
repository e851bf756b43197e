/*
 * Drives the game frame by frame. Scene calls such as `pushScene` only edit the stack and park the
 * target in `m_nextScene`; `drawScene` runs the scheduler first and then lets `setNextScene` do
 * the swap, so a scene isn't torn down while its own scheduled function is still running. The
 * stack, the next slot and the running slot each hold their own reference to a scene. After `end`,
 * the following `mainLoop` takes everything down instead of drawing.
 */
#include "engine/Director.h"

#include "engine/ActionManager.h"
#include "engine/KeypadDispatcher.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/SceneChanges.h"
#include "engine/Scheduler.h"
#include "engine/TouchDispatcher.h"
#include "engine/UnsetBackend.h"
#include "engine/base/Assert.h"
#include "engine/base/FrameHook.h"

#include <climits>

namespace engine {
Director* Director::sharedDirector() {
  static Director* s_director = new Director();
  return s_director;
}

Director::Director()
    : m_scheduler(new Scheduler()),
      m_actionManager(new ActionManager()),
      m_touchDispatcher(new TouchDispatcher()),
      m_keypadDispatcher(new KeypadDispatcher()) {
  // Actions move nodes before any game function looks at them.
  m_scheduler->scheduleUpdateForTarget(m_actionManager, memberCallback<&ActionManager::update>(), INT_MIN, false);
}

void Director::setBackend(Backend* backend) {
  m_backend = backend;
  m_redrawRequested = true;
}

Backend& Director::getBackend() {
  static UnsetBackend s_unset;
  return m_backend ? *m_backend : s_unset;
}

// A size with a zero or negative side is ignored and the last valid one stays; a redraw is
// requested either way.
void Director::setFrameSize(const Size& size) {
  if (size.width > 0 && size.height > 0) m_winSize = size;
  m_redrawRequested = true;
}

float Director::getDesignScaleX() const { return m_winSize.width / m_designSize.width; }
float Director::getDesignScaleY() const { return m_winSize.height / m_designSize.height; }

void Director::setAnimationInterval(double seconds) {
  if (seconds > 0.0) m_animationInterval = seconds;
}

void Director::runWithScene(Scene* scene) {
  if (!KOB_ASSERT(scene && !m_runningScene && m_sceneStack.empty())) return;
  pushScene(scene);
  startAnimation();
}

void Director::replaceScene(Scene* scene) {
  if (!KOB_ASSERT(scene)) return;
  if (m_sceneStack.empty()) {
    pushScene(scene);
    return;
  }
  // Retaining before releasing keeps the scene alive when it replaces itself at the top of the
  // stack. The second retain below belongs to `m_nextScene`.
  scene->retain();
  m_sceneStack.back()->release();
  m_sceneStack.back() = scene;
  m_cleanupRunningScene = true;
  scene->retain();
  if (m_nextScene) m_nextScene->release();
  m_nextScene = scene;
}

void Director::pushScene(Scene* scene) {
  if (!KOB_ASSERT(scene)) return;
  scene->retain();
  m_sceneStack.push_back(scene);
  m_cleanupRunningScene = false;
  scene->retain();
  if (m_nextScene) m_nextScene->release();
  m_nextScene = scene;
}

void Director::popScene() {
  if (m_sceneStack.empty()) return;
  m_sceneStack.back()->release();
  m_sceneStack.pop_back();
  // The running scene keeps its own reference until the next `mainLoop` purges it, so the last
  // scene may pop itself from its own callback.
  if (m_sceneStack.empty()) {
    end();
    return;
  }
  m_cleanupRunningScene = true;
  Scene* scene = m_sceneStack.back();
  scene->retain();
  if (m_nextScene) m_nextScene->release();
  m_nextScene = scene;
}

void Director::setNextScene() {
  m_redrawRequested = true;
  // The slot is emptied before any scene callback, so a change requested from `onExit` or
  // `onEnter` stays pending for the next frame. The slot's reference passes to `m_runningScene`
  // without another retain.
  Scene* next = m_nextScene;
  m_nextScene = nullptr;
  if (m_runningScene) {
    m_runningScene->onExitTransitionDidStart();
    m_runningScene->onExit();
    if (m_cleanupRunningScene) m_runningScene->cleanup();
    m_runningScene->release();
  }
  m_runningScene = next;
  m_cleanupRunningScene = true;
  if (m_runningScene) {
    m_runningScene->onEnter();
    m_runningScene->onEnterTransitionDidFinish();
  }
}

void Director::purgeScenes() {
  if (m_runningScene) {
    m_runningScene->onExitTransitionDidStart();
    m_runningScene->onExit();
    m_runningScene->cleanup();
    m_runningScene->release();
    m_runningScene = nullptr;
  }
  if (m_nextScene) {
    m_nextScene->release();
    m_nextScene = nullptr;
  }
  for (Scene* scene : m_sceneStack) scene->release();
  m_sceneStack.clear();
  m_endRequested = false;
}

void Director::mainLoop(float deltaSeconds) {
  if (m_endRequested) {
    if (m_runningScene || m_nextScene || !m_sceneStack.empty()) {
      purgeScenes();
      m_endRequested = true;  // the loop's owner reads it and leaves
      // A last zero-length turn lets the autorelease pool drop what the purge left behind; with no
      // scene held any more, later calls return at once.
      runFrame(0.0f);
    }
    return;
  }
  if (m_animating) drawScene(deltaSeconds);
}

void Director::drawScene(float deltaSeconds) {
  m_deltaTime = deltaSeconds;
  if (!m_paused) m_scheduler->update(deltaSeconds);
  if (m_nextScene) setNextScene();
  const bool changed = m_redrawRequested || sceneChangeCount() != m_drawnChanges ||
                       m_actionManager->hasRunningActions();
  if (changed) {
    m_redrawRequested = false;
    // Taken before the visit, so a change made while drawing differs from this value and brings
    // another drawing next frame.
    m_drawnChanges = sceneChangeCount();
    Backend& backend = getBackend();
    backend.beginTarget(0, &m_clearColor);
    visitRunningScene();
    backend.endTarget();
    ++m_drawnFrames;
  }
  ++m_totalFrames;
  // The object base's hooks, then the autorelease pool: once per frame.
  runFrame(deltaSeconds);
}

void Director::visitRunningScene() {
  if (!m_runningScene) return;
  Renderer renderer(getBackend());
  m_runningScene->visit(renderer, AffineTransform::identity());
}

// With a 480-high window, a view y of 100 becomes 380, and the same subtraction turns 380 back
// into 100.
Point Director::convertToGL(const Point& viewPoint) const {
  return Point(viewPoint.x, m_winSize.height - viewPoint.y);
}

Point Director::convertToUI(const Point& glPoint) const { return Point(glPoint.x, m_winSize.height - glPoint.y); }

}  // namespace engine
