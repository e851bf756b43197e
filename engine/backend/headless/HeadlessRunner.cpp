/*
 * Steps the shared director by hand and feeds touches, keys and text straight to the dispatchers,
 * so frames advance only when a caller asks. The constructor installs the headless backend and the
 * destructor clears up and removes it. Apart from the saved window size, the state lives in the
 * engine's singletons, so two runners alive at once would act on the same director and the same
 * records.
 */
#include "engine/backend/headless/HeadlessRunner.h"

#include "engine/ActionManager.h"
#include "engine/Director.h"
#include "engine/IMEDispatcher.h"
#include "engine/KeypadDispatcher.h"
#include "engine/Scheduler.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "engine/TouchDispatcher.h"
#include "engine/base/FrameHook.h"

namespace engine {

HeadlessRunner::HeadlessRunner(const Size& windowSize) {
  Director* director = Director::sharedDirector();
  // Read before setFrameSize replaces it; the destructor gives it back.
  m_previousWindowSize = director->getWinSize();
  director->setBackend(&HeadlessBackend::shared());
  director->setFrameSize(windowSize);
  director->startAnimation();
  director->resume();
  // Comes last, so that whatever the setup above recorded is not counted with the caller's own
  // frames.
  backend().clearRecords();
}

HeadlessRunner::~HeadlessRunner() {
  Director* director = Director::sharedDirector();
  director->purgeScenes();
  // What a test left running outside the scene must not reach the next one.
  director->getActionManager()->removeAllActions();
  director->getScheduler()->unscheduleAll();
  director->startAnimation();
  director->resume();
  SpriteFrameCache::sharedSpriteFrameCache()->removeSpriteFrames();
  TextureCache::sharedTextureCache()->removeAllTextures();
  // A frame of zero length lets the loop finish its work without moving time on. It has to run
  // while a backend is still installed.
  runFrame(0.0f);
  director->setFrameSize(m_previousWindowSize);
  director->setBackend(nullptr);
}

void HeadlessRunner::frame(float deltaSeconds) { Director::sharedDirector()->mainLoop(deltaSeconds); }

void HeadlessRunner::frames(int count, float deltaSeconds) {
  for (int i = 0; i < count; ++i) frame(deltaSeconds);
}

void HeadlessRunner::advance(float seconds, float deltaSeconds) {
  // A remainder costs a whole frame: 0.6 s in steps of 0.25 runs at 0, 0.25 and 0.5, three frames.
  // The small tolerance keeps float rounding in the sum from adding one more. deltaSeconds must be
  // above zero, or the sum never reaches the end.
  for (float passed = 0.0f; passed < seconds - 1e-6f; passed += deltaSeconds) frame(deltaSeconds);
}

namespace {

Point toView(const Point& glPoint) { return Director::sharedDirector()->convertToUI(glPoint); }
TouchDispatcher& touches() { return *Director::sharedDirector()->getTouchDispatcher(); }

}  // namespace

void HeadlessRunner::touchDown(const Point& glPoint, int id) { touches().touchBegan(id, toView(glPoint)); }
void HeadlessRunner::touchMove(const Point& glPoint, int id) { touches().touchMoved(id, toView(glPoint)); }
void HeadlessRunner::touchUp(const Point& glPoint, int id) { touches().touchEnded(id, toView(glPoint)); }
void HeadlessRunner::touchCancel(const Point& glPoint, int id) { touches().touchCancelled(id, toView(glPoint)); }

void HeadlessRunner::tap(const Point& glPoint, int id) {
  // No frame runs between the two halves; to hold a touch over frames, call touchDown, frame and
  // touchUp separately.
  touchDown(glPoint, id);
  touchUp(glPoint, id);
}

void HeadlessRunner::backKey() { Director::sharedDirector()->getKeypadDispatcher()->dispatchBackClicked(); }
void HeadlessRunner::menuKey() { Director::sharedDirector()->getKeypadDispatcher()->dispatchMenuClicked(); }

void HeadlessRunner::typeText(const std::string& utf8) { IMEDispatcher::sharedDispatcher()->dispatchInsertText(utf8); }
void HeadlessRunner::deleteBackward() { IMEDispatcher::sharedDispatcher()->dispatchDeleteBackward(); }

}  // namespace engine
