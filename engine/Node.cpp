/*
 * Keeps a tree of nodes, moves it in and out of the running scene, and works out where and how
 * each node is drawn. Adding and removing children keeps the list sorted and passes enter, exit
 * and cleanup calls down the tree; entering resumes a node's actions and scheduled functions, and
 * leaving pauses them. Transforms are composed from node to parent up to the world. Drawing goes
 * the other way: visit carries the transform, opacity and colour from parent to child, so a parent
 * must be visited before its children.
 */
#include "engine/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/Action.h"
#include "engine/ActionManager.h"
#include "engine/Director.h"
#include "engine/Renderer.h"
#include "engine/SceneChanges.h"
#include "engine/Scheduler.h"
#include "engine/Touch.h"
#include "engine/base/Assert.h"
#include "engine/base/Create.h"

namespace engine {
namespace {

// Shared by all nodes and raised at each insertion, so a later arrival gets a higher number until
// the counter wraps.
unsigned int g_nextOrderOfArrival = 1;

// Takes a snapshot for loops that call into children. A handler may add or remove siblings, which
// would invalidate iterators over the real list, and the extra reference keeps a removed child
// alive until releaseAll.
void retainedCopy(const std::vector<Node*>& children, std::vector<Node*>& copy) {
  copy = children;
  for (Node* child : copy) child->retain();
}

void releaseAll(std::vector<Node*>& nodes) {
  for (Node* node : nodes) node->release();
}

// Scales by b as a fraction of 255, rounding down. The product is computed as int, so it cannot
// overflow: 255 leaves a value unchanged, and 128 times 128 gives 64.
std::uint8_t multiply(std::uint8_t a, std::uint8_t b) { return static_cast<std::uint8_t>(a * b / 255); }

Scheduler* scheduler() { return Director::sharedDirector()->getScheduler(); }
ActionManager* actionManager() { return Director::sharedDirector()->getActionManager(); }

}  // namespace

Node::Node() = default;

Node::~Node() {
  if (m_userObject) m_userObject->release();
  for (Node* child : m_children) {
    // A child retained elsewhere outlives this node, so its back pointer must not be left
    // dangling.
    child->m_parent = nullptr;
    child->release();
  }
}

Node* Node::create() { return engine::create<Node>(); }

bool Node::init() { return true; }

// Both short forms end in the three-argument addChild, so a class that filters its children needs
// to override just that one. Null is passed on for the check there.
void Node::addChild(Node* child) { addChild(child, child ? child->m_zOrder : 0, child ? child->m_tag : kTagInvalid); }

void Node::addChild(Node* child, int zOrder) { addChild(child, zOrder, child ? child->m_tag : kTagInvalid); }

void Node::addChild(Node* child, int zOrder, int tag) {
  if (!KOB_ASSERT(child && child != this)) return;
  // A node has one parent; adding it elsewhere first would corrupt both lists.
  if (!KOB_ASSERT(child->m_parent == nullptr)) return;
  child->retain();
  child->m_tag = tag;
  insertChild(child, zOrder);
  // The parent is set before onEnter so that the child's handler can already walk up the tree.
  child->m_parent = this;
  // Under a running parent the child enters at once; otherwise it waits for the parent's own
  // onEnter.
  if (m_running) {
    child->onEnter();
    child->onEnterTransitionDidFinish();
  }
}

// Places a child already taken out of, or never in, the list. It touches neither the reference
// count nor the parent pointer, which lets addChild and reorderChild share it.
void Node::insertChild(Node* child, int zOrder) {
  noteSceneChange();
  child->m_zOrder = zOrder;
  child->m_orderOfArrival = g_nextOrderOfArrival++;
  // Finds the first sibling with a higher z-order, so the child goes after its equals. Inserting 0
  // among -1, 0, 0, 2 puts it just before the 2. The search relies on the list being sorted.
  auto position = std::upper_bound(m_children.begin(), m_children.end(), zOrder,
                                   [](int z, const Node* other) { return z < other->m_zOrder; });
  m_children.insert(position, child);
}

Node* Node::getChildByTag(int tag) const {
  // Untagged nodes all carry this value, so a search for it would return an arbitrary one.
  if (tag == kTagInvalid) return nullptr;
  for (Node* child : m_children) {
    if (child->m_tag == tag) return child;
  }
  return nullptr;
}

void Node::removeChild(Node* child, bool cleanup) {
  if (!child) return;
  auto found = std::find(m_children.begin(), m_children.end(), child);
  if (found == m_children.end()) return;
  // Out of the list first, so that a child's onExit that walks its siblings
  // (or removes them) sees a consistent list.
  m_children.erase(found);
  noteSceneChange();
  if (m_running) {
    // The parent pointer is still set during these calls, so exit handlers can reach the parent.
    child->onExitTransitionDidStart();
    child->onExit();
  }
  if (cleanup) child->cleanup();
  child->m_parent = nullptr;
  // Comes last because it may destroy the child.
  child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
  Node* child = getChildByTag(tag);
  if (child) removeChild(child, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
  std::vector<Node*> children;
  // Empties the list before any handler runs. Handlers see no siblings, and a child they add goes
  // into the fresh list and is not removed by this loop.
  children.swap(m_children);
  if (!children.empty()) noteSceneChange();
  for (Node* child : children) {
    if (m_running) {
      child->onExitTransitionDidStart();
      child->onExit();
    }
    if (cleanup) child->cleanup();
    child->m_parent = nullptr;
    child->release();
  }
}

void Node::removeFromParentAndCleanup(bool cleanup) {
  if (m_parent) m_parent->removeChild(this, cleanup);
}

void Node::reorderChild(Node* child, int zOrder) {
  auto found = std::find(m_children.begin(), m_children.end(), child);
  if (!KOB_ASSERT(found != m_children.end())) return;
  // The node stays retained and running throughout, with no exit or enter calls. It gets a new
  // arrival number, so even with an unchanged z-order it moves behind its equals in the list and
  // is drawn after them.
  m_children.erase(found);
  insertChild(child, zOrder);
}

void Node::setZOrder(int zOrder) {
  // The parent must do the move, because writing the field alone would leave its list out of
  // order.
  if (m_parent) {
    m_parent->reorderChild(this, zOrder);
  } else {
    m_zOrder = zOrder;
  }
}

void Node::setPosition(const Point& position) { assignChanged(m_position, position); }

void Node::setAnchorPoint(const Point& anchor) { assignChanged(m_anchorPoint, anchor); }

Point Node::getAnchorPointInPoints() const {
  return Point(m_anchorPoint.x * m_contentSize.width, m_anchorPoint.y * m_contentSize.height);
}

void Node::setContentSize(const Size& size) {
  // Setting an equal size stops here, so the hook runs for real changes.
  if (!assignChanged(m_contentSize, size)) return;
  onContentSizeChanged();
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) { assignChanged(m_ignoreAnchorPointForPosition, ignore); }

// Writes both fields directly, whereas the two-argument form goes through the virtual setScaleX
// and setScaleY. An override of those two does not see this call.
void Node::setScale(float scale) {
  assignChanged(m_scaleX, scale);
  assignChanged(m_scaleY, scale);
}

void Node::setScale(float scaleX, float scaleY) {
  setScaleX(scaleX);
  setScaleY(scaleY);
}

void Node::setScaleX(float scaleX) { assignChanged(m_scaleX, scaleX); }
void Node::setScaleY(float scaleY) { assignChanged(m_scaleY, scaleY); }
void Node::setRotation(float degrees) { assignChanged(m_rotation, degrees); }
void Node::setVisible(bool visible) { assignChanged(m_visible, visible); }

void Node::setOpacity(std::uint8_t opacity) { assignChanged(m_opacity, opacity); }
void Node::setColor(const Color3B& color) { assignChanged(m_color, color); }
void Node::setCascadeOpacityEnabled(bool enabled) { assignChanged(m_cascadeOpacity, enabled); }
void Node::setCascadeColorEnabled(bool enabled) { assignChanged(m_cascadeColor, enabled); }

// Walks up the tree on each call, so it is right even before the node has been drawn. The walk
// ends at the first parent that does not cascade, whatever lies above it: 128 under a cascading
// parent at 128 gives 64.
std::uint8_t Node::getDisplayedOpacity() const {
  std::uint8_t opacity = m_opacity;
  for (const Node* parent = m_parent; parent && parent->m_cascadeOpacity; parent = parent->m_parent) {
    opacity = multiply(opacity, parent->m_opacity);
  }
  return opacity;
}

Color3B Node::getDisplayedColor() const {
  Color3B color = m_color;
  for (const Node* parent = m_parent; parent && parent->m_cascadeColor; parent = parent->m_parent) {
    color = Color3B(multiply(color.r, parent->m_color.r), multiply(color.g, parent->m_color.g),
                    multiply(color.b, parent->m_color.b));
  }
  return color;
}

Rect Node::boundingBox() const {
  return nodeToParentTransform().apply(Rect(0, 0, m_contentSize.width, m_contentSize.height));
}

// Builds scale, then rotation, then translation, with the anchor as the fixed point. For size 100
// by 50, anchor (0.5, 0.5), scale 2 and position (200, 100), the corner lands at (100, 50) and the
// centre at (200, 100).
AffineTransform Node::nodeToParentTransform() const {
  const Point anchor = getAnchorPointInPoints();
  float x = m_position.x;
  float y = m_position.y;
  // Adding the anchor here cancels its subtraction below at scale 1 without rotation, which puts
  // the corner at the position. In the example above, scale 2 would put the corner at (150, 75).
  if (m_ignoreAnchorPointForPosition) {
    x += anchor.x;
    y += anchor.y;
  }
  float cosine = 1.0f;
  float sine = 0.0f;
  if (m_rotation != 0.0f) {
    // Clockwise degrees, as such engines measure them.
    const float radians = -m_rotation * 3.14159265358979f / 180.0f;
    // The angle was negated because positive angles turn anticlockwise when y goes up. At 90
    // degrees the sine is -1, so the node's x axis points down.
    cosine = std::cos(radians);
    sine = std::sin(radians);
  }
  // The anchor is the centre of scale and rotation: move it to the origin first.
  x += cosine * -anchor.x * m_scaleX + -sine * -anchor.y * m_scaleY;
  y += sine * -anchor.x * m_scaleX + cosine * -anchor.y * m_scaleY;
  AffineTransform transform;
  transform.a = cosine * m_scaleX;
  transform.b = sine * m_scaleX;
  transform.c = -sine * m_scaleY;
  transform.d = cosine * m_scaleY;
  transform.tx = x;
  transform.ty = y;
  return transform;
}

AffineTransform Node::nodeToWorldTransform() const {
  AffineTransform transform = nodeToParentTransform();
  for (const Node* parent = m_parent; parent; parent = parent->m_parent) {
    // The order matters: the point goes through the inner transform first, then the parent's.
    transform = parent->nodeToParentTransform().after(transform);
  }
  return transform;
}

Point Node::convertToNodeSpace(const Point& worldPoint) const { return worldToNodeTransform().apply(worldPoint); }

Point Node::convertToWorldSpace(const Point& nodePoint) const { return nodeToWorldTransform().apply(nodePoint); }

Point Node::convertToNodeSpaceAR(const Point& worldPoint) const {
  // Moves the origin from the corner to the anchor: for a 100 by 50 node anchored at its centre,
  // the corner reads (-50, -25).
  return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Point Node::convertToWorldSpaceAR(const Point& nodePoint) const {
  return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Point Node::convertTouchToNodeSpace(const Touch* touch) const { return convertToNodeSpace(touch->getLocation()); }

Point Node::convertTouchToNodeSpaceAR(const Touch* touch) const {
  return convertToNodeSpaceAR(touch->getLocation());
}

void Node::onEnter() {
  // Set before the children are visited, so that a child added by one of their handlers enters
  // through addChild.
  m_running = true;
  std::vector<Node*> children;
  retainedCopy(m_children, children);
  for (Node* child : children) {
    // Skips a child that a sibling's handler has removed, and one that has already entered, which
    // would otherwise enter twice.
    if (child->m_parent == this && !child->m_running) child->onEnter();
  }
  releaseAll(children);
  resumeSchedulerAndActions();
}

void Node::onEnterTransitionDidFinish() {
  std::vector<Node*> children;
  retainedCopy(m_children, children);
  for (Node* child : children) {
    if (child->m_parent == this) child->onEnterTransitionDidFinish();
  }
  releaseAll(children);
}

void Node::onExitTransitionDidStart() {
  std::vector<Node*> children;
  retainedCopy(m_children, children);
  for (Node* child : children) {
    if (child->m_parent == this) child->onExitTransitionDidStart();
  }
  releaseAll(children);
}

void Node::onExit() {
  pauseSchedulerAndActions();
  // Cleared before the children leave, so a child added by an exit handler does not enter.
  m_running = false;
  std::vector<Node*> children;
  retainedCopy(m_children, children);
  for (Node* child : children) {
    if (child->m_parent == this && child->m_running) child->onExit();
  }
  releaseAll(children);
}

// Works on the whole subtree but leaves the child lists and the running state alone. The node's
// own actions and timers stop before its children's.
void Node::cleanup() {
  stopAllActions();
  unscheduleAllSelectors();
  std::vector<Node*> children;
  retainedCopy(m_children, children);
  for (Node* child : children) child->cleanup();
  releaseAll(children);
}

Action* Node::runAction(Action* action) {
  if (!KOB_ASSERT(action)) return nullptr;
  // The last argument starts the action paused when the node is outside the running scene; onEnter
  // resumes it later.
  actionManager()->addAction(action, this, !m_running);
  return action;
}

void Node::stopAllActions() { actionManager()->removeAllActionsFromTarget(this); }
void Node::stopAction(Action* action) { actionManager()->removeAction(action); }
void Node::stopActionByTag(int tag) { actionManager()->removeActionByTag(tag, this); }
Action* Node::getActionByTag(int tag) const { return actionManager()->getActionByTag(tag, this); }
unsigned int Node::numberOfRunningActions() const { return actionManager()->numberOfRunningActionsInTarget(this); }

void Node::schedule(SelectorCallback selector, float interval, unsigned int repeat, float delay) {
  scheduler()->scheduleSelector(selector, this, interval, repeat, delay, !m_running);
}

// Interval 0 and repeat 0 ask for a single run once the delay has passed.
void Node::scheduleOnce(SelectorCallback selector, float delay) { schedule(selector, 0.0f, 0, delay); }

void Node::unschedule(SelectorCallback selector) { scheduler()->unscheduleSelector(selector, this); }

void Node::unscheduleAllSelectors() { scheduler()->unscheduleAllForTarget(this); }

bool Node::isScheduled(SelectorCallback selector) const { return scheduler()->isScheduled(selector, this); }

void Node::scheduleUpdate(int priority) {
  // Node::update is virtual, so the callback reaches the override of the node's real class.
  scheduler()->scheduleUpdateForTarget(this, memberCallback<&Node::update>(), priority, !m_running);
}

void Node::unscheduleUpdate() { scheduler()->unscheduleUpdateForTarget(this); }

void Node::update(float /*deltaSeconds*/) {}

void Node::pauseSchedulerAndActions() {
  scheduler()->pauseTarget(this);
  actionManager()->pauseTarget(this);
}

void Node::resumeSchedulerAndActions() {
  scheduler()->resumeTarget(this);
  actionManager()->resumeTarget(this);
}

void Node::setUserObject(Ref* object) {
  // The new object is retained first, in case it is the one already attached.
  if (object) object->retain();
  if (m_userObject) m_userObject->release();
  m_userObject = object;
}

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
  // Skips the whole subtree and leaves its displayed opacity and colour as last computed.
  if (!m_visible) return;
  // Reads the value the parent computed earlier in this same pass, which already includes its own
  // ancestors, so one multiplication is enough. A parent that does not cascade counts as 255.
  const std::uint8_t inheritedOpacity = (m_parent && m_parent->m_cascadeOpacity) ? m_parent->m_displayedOpacity : 255;
  m_displayedOpacity = multiply(m_opacity, inheritedOpacity);
  if (m_parent && m_parent->m_cascadeColor) {
    const Color3B& inherited = m_parent->m_displayedColor;
    m_displayedColor = Color3B(multiply(m_color.r, inherited.r), multiply(m_color.g, inherited.g),
                               multiply(m_color.b, inherited.b));
  } else {
    m_displayedColor = m_color;
  }
  // Passed down to the children, so the path to the root is not walked again for each node.
  const AffineTransform toWorld = parentToWorld.after(nodeToParentTransform());
  std::size_t i = 0;
  // One index serves both loops because the list is sorted by z-order. With children at -1, 0 and
  // 3, the first is drawn behind this node and the other two over it.
  for (; i < m_children.size() && m_children[i]->m_zOrder < 0; ++i) m_children[i]->visit(renderer, toWorld);
  draw(renderer, toWorld);
  for (; i < m_children.size(); ++i) m_children[i]->visit(renderer, toWorld);
}

// A plain node draws nothing itself and serves to group and move its children.
void Node::draw(Renderer& /*renderer*/, const AffineTransform& /*toWorld*/) {}

}  // namespace engine
