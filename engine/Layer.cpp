/*
 * Ties a node's touch and key registrations to its time in the running scene. The setters record
 * what is wanted and touch the dispatchers only while the layer runs; onEnter applies the recorded
 * flags and onExit undoes them.
 */
#include "engine/Layer.h"

#include "engine/Director.h"
#include "engine/TouchDispatcher.h"
#include "engine/base/Create.h"

namespace engine {
namespace {

TouchDispatcher& touches() { return *Director::sharedDirector()->getTouchDispatcher(); }
KeypadDispatcher& keys() { return *Director::sharedDirector()->getKeypadDispatcher(); }

}  // namespace

Layer* Layer::create() { return engine::create<Layer>(); }

bool Layer::init() {
  setIgnoreAnchorPointForPosition(true);
  setAnchorPoint(Point(0.5f, 0.5f));
  setContentSize(Director::sharedDirector()->getWinSize());
  return true;
}

void Layer::registerWithTouchDispatcher() { touches().addTargetedDelegate(this, m_touchPriority, m_swallowsTouches); }

void Layer::setTouchEnabled(bool enabled) {
  if (m_touchEnabled == enabled) return;
  m_touchEnabled = enabled;
  // When not running, the flag alone is enough, as onEnter registers later.
  if (!m_running) return;
  if (enabled) {
    registerWithTouchDispatcher();
  } else {
    touches().removeDelegate(this);
  }
}

void Layer::setTouchPriority(int priority) {
  if (m_touchPriority == priority) return;
  m_touchPriority = priority;
  if (m_touchEnabled && m_running) {
    // The priority is handed over at registration, so a new one takes effect by removing and
    // adding again. This goes through the virtual method, so a subclass's own registration is
    // kept.
    touches().removeDelegate(this);
    registerWithTouchDispatcher();
  }
}

void Layer::setSwallowsTouches(bool swallows) {
  if (m_swallowsTouches == swallows) return;
  m_swallowsTouches = swallows;
  if (m_touchEnabled && m_running) {
    touches().removeDelegate(this);
    registerWithTouchDispatcher();
  }
}

void Layer::setKeypadEnabled(bool enabled) {
  if (m_keypadEnabled == enabled) return;
  m_keypadEnabled = enabled;
  if (!m_running) return;
  if (enabled) {
    keys().addDelegate(this);
  } else {
    keys().removeDelegate(this);
  }
}

void Layer::onEnter() {
  if (m_touchEnabled) registerWithTouchDispatcher();
  Node::onEnter();
  // Keys are registered after the children have entered, so a child layer with keys enabled hears
  // the back key before its parent.
  if (m_keypadEnabled) keys().addDelegate(this);
}

void Layer::onExit() {
  if (m_touchEnabled) touches().removeDelegate(this);
  if (m_keypadEnabled) keys().removeDelegate(this);
  Node::onExit();
}

}  // namespace engine
