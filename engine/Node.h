#pragma once

#include <string>
#include <vector>

#include "engine/AffineTransform.h"
#include "engine/Types.h"
#include "engine/base/FrameHook.h"
#include "engine/base/MemberCallback.h"
#include "engine/base/Ref.h"

namespace engine {

class Action;
class Renderer;
class Touch;

/// A scheduled function of a node: `void Class::method(float seconds)`, made
/// with `memberCallback<&Class::method>()`.
using SelectorCallback = MemberCallback<float>;

/// Repeat count meaning "until unscheduled".
constexpr unsigned int kRepeatForever = 0xfffffffeu;
/// Tag of a node or action that has none.
constexpr int kTagInvalid = -1;

/// An element of the scene graph: a position, anchor, scale, rotation,
/// visibility, opacity and colour, children sorted by z-order, and its
/// actions and scheduled functions, which run while the node is in the
/// running scene.
///
/// Geometry follows the usual 2D engine rules: y goes up; the anchor point
/// (0..1 of the content size) is the point placed at `position` and the
/// centre of scaling and rotation; rotation is in degrees, clockwise. A node
/// that ignores its anchor for positioning (layers and scenes) has its
/// bottom-left corner at `position` and still scales about its anchor.
class Node : public Ref {
 public:
  Node();
  static Node* create();
  virtual bool init();

  // Children. A child is retained by its parent.
  virtual void addChild(Node* child);
  virtual void addChild(Node* child, int zOrder);
  virtual void addChild(Node* child, int zOrder, int tag);
  /// The first child (in drawing order) with `tag`, or null.
  Node* getChildByTag(int tag) const;
  const std::vector<Node*>& getChildren() const { return m_children; }
  unsigned int getChildrenCount() const { return static_cast<unsigned int>(m_children.size()); }
  Node* getParent() const { return m_parent; }
  /// `cleanup` stops the child's actions and scheduled functions (and its
  /// children's) before it goes.
  virtual void removeChild(Node* child, bool cleanup = true);
  void removeChildByTag(int tag, bool cleanup = true);
  virtual void removeAllChildrenWithCleanup(bool cleanup);
  void removeAllChildren() { removeAllChildrenWithCleanup(true); }
  void removeFromParentAndCleanup(bool cleanup);
  void removeFromParent() { removeFromParentAndCleanup(true); }
  virtual void reorderChild(Node* child, int zOrder);

  int getTag() const { return m_tag; }
  void setTag(int tag) { m_tag = tag; }
  int getZOrder() const { return m_zOrder; }
  /// Moves the node among its siblings (through the parent when it has one).
  void setZOrder(int zOrder);

  // Geometry.
  virtual void setPosition(const Point& position);
  void setPosition(float x, float y) { setPosition(Point(x, y)); }
  const Point& getPosition() const { return m_position; }
  float getPositionX() const { return m_position.x; }
  float getPositionY() const { return m_position.y; }
  void setPositionX(float x) { setPosition(Point(x, m_position.y)); }
  void setPositionY(float y) { setPosition(Point(m_position.x, y)); }
  virtual void setAnchorPoint(const Point& anchor);
  const Point& getAnchorPoint() const { return m_anchorPoint; }
  Point getAnchorPointInPoints() const;
  virtual void setContentSize(const Size& size);
  const Size& getContentSize() const { return m_contentSize; }
  void setIgnoreAnchorPointForPosition(bool ignore);
  bool isIgnoreAnchorPointForPosition() const { return m_ignoreAnchorPointForPosition; }
  virtual void setScale(float scale);
  void setScale(float scaleX, float scaleY);
  /// The horizontal scale when both are equal (as such engines report).
  float getScale() const { return m_scaleX; }
  virtual void setScaleX(float scaleX);
  virtual void setScaleY(float scaleY);
  float getScaleX() const { return m_scaleX; }
  float getScaleY() const { return m_scaleY; }
  virtual void setRotation(float degrees);
  float getRotation() const { return m_rotation; }
  virtual void setVisible(bool visible);
  bool isVisible() const { return m_visible; }

  // Opacity and colour. A node's drawn opacity (and colour) is its own times
  // its parent's drawn value when cascading is on for the parent; off by
  // default, so that a veiled layer does not veil its contents.
  virtual void setOpacity(std::uint8_t opacity);
  std::uint8_t getOpacity() const { return m_opacity; }
  /// Own opacity times what cascading parents hand down.
  std::uint8_t getDisplayedOpacity() const;
  virtual void setColor(const Color3B& color);
  const Color3B& getColor() const { return m_color; }
  Color3B getDisplayedColor() const;
  void setCascadeOpacityEnabled(bool enabled);
  bool isCascadeOpacityEnabled() const { return m_cascadeOpacity; }
  void setCascadeColorEnabled(bool enabled);
  bool isCascadeColorEnabled() const { return m_cascadeColor; }

  /// The rectangle of the content in the parent's space.
  Rect boundingBox() const;
  AffineTransform nodeToParentTransform() const;
  AffineTransform parentToNodeTransform() const { return nodeToParentTransform().inverted(); }
  AffineTransform nodeToWorldTransform() const;
  AffineTransform worldToNodeTransform() const { return nodeToWorldTransform().inverted(); }
  /// World (window, y up) to this node's space, origin at its bottom-left corner.
  Point convertToNodeSpace(const Point& worldPoint) const;
  Point convertToWorldSpace(const Point& nodePoint) const;
  /// As `convertToNodeSpace`, measured from the anchor point.
  Point convertToNodeSpaceAR(const Point& worldPoint) const;
  Point convertToWorldSpaceAR(const Point& nodePoint) const;
  Point convertTouchToNodeSpace(const Touch* touch) const;
  Point convertTouchToNodeSpaceAR(const Touch* touch) const;

  // Life in the scene.
  bool isRunning() const { return m_running; }
  /// Called when the node joins the running scene (also for its children);
  /// resumes its actions and scheduled functions. Overrides call the base.
  virtual void onEnter();
  virtual void onEnterTransitionDidFinish();
  virtual void onExitTransitionDidStart();
  /// Called when the node leaves the running scene; pauses them.
  virtual void onExit();
  /// Stops every action and scheduled function, also of the children.
  virtual void cleanup();

  // Actions.
  /// Runs `action` on this node (it starts on the next frame's update) and
  /// returns it.
  Action* runAction(Action* action);
  void stopAllActions();
  void stopAction(Action* action);
  void stopActionByTag(int tag);
  Action* getActionByTag(int tag) const;
  unsigned int numberOfRunningActions() const;

  // Scheduled functions. `interval` 0 means every frame; the function gets the
  // time since its last run.
  void schedule(SelectorCallback selector, float interval = 0.0f, unsigned int repeat = kRepeatForever,
                float delay = 0.0f);
  void scheduleOnce(SelectorCallback selector, float delay);
  void unschedule(SelectorCallback selector);
  void unscheduleAllSelectors();
  bool isScheduled(SelectorCallback selector) const;
  /// `schedule(memberCallback<&Class::method>(), ...)` spelled shorter:
  /// `schedule<&Class::method>(0.1f)`.
  template <auto Method>
  void schedule(float interval = 0.0f, unsigned int repeat = kRepeatForever, float delay = 0.0f) {
    schedule(memberCallback<Method>(), interval, repeat, delay);
  }
  template <auto Method>
  void unschedule() {
    unschedule(memberCallback<Method>());
  }
  /// Calls `update(dt)` every frame; lower priorities run first.
  void scheduleUpdate(int priority = 0);
  void unscheduleUpdate();
  virtual void update(float deltaSeconds);
  void pauseSchedulerAndActions();
  void resumeSchedulerAndActions();

  /// Any object the owner attaches (retained).
  void setUserObject(Ref* object);
  Ref* getUserObject() const { return m_userObject; }

  // Drawing.
  /// Draws the node and its children: children with negative z first, then
  /// the node, then the others. Containers that clip override it.
  virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld);
  /// Draws the node itself; `toWorld` maps its space to the window.
  virtual void draw(Renderer& renderer, const AffineTransform& toWorld);

 protected:
  ~Node() override;

  /// Called after the content size changed.
  virtual void onContentSizeChanged() {}
  void insertChild(Node* child, int zOrder);

  std::vector<Node*> m_children;  ///< drawing order: z-order, then order of arrival
  Node* m_parent = nullptr;       ///< not retained
  int m_tag = kTagInvalid;
  int m_zOrder = 0;
  unsigned int m_orderOfArrival = 0;  ///< breaks ties between equal z-orders
  Point m_position;
  Point m_anchorPoint;
  Size m_contentSize;
  float m_scaleX = 1.0f;
  float m_scaleY = 1.0f;
  float m_rotation = 0.0f;  ///< degrees, clockwise
  bool m_visible = true;
  bool m_ignoreAnchorPointForPosition = false;
  bool m_running = false;
  std::uint8_t m_opacity = 255;
  std::uint8_t m_displayedOpacity = 255;  ///< computed by `visit` for `draw`
  Color3B m_color;
  Color3B m_displayedColor;  ///< computed by `visit` for `draw`
  bool m_cascadeOpacity = false;
  bool m_cascadeColor = false;
  Ref* m_userObject = nullptr;
};

}  // namespace engine
