/*
 * Checks how a node turns its position, anchor, size, scale and rotation into world coordinates,
 * and how a parent orders, finds, starts and stops its children. The geometry tests build a small
 * tree, convert points through it and compare them with values worked out by hand. The table in
 * the first test runs each point outwards and back again, so an error in the transform or in its
 * inverse shows up. Every test makes its own HeadlessRunner before it creates a node.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/base/Create.h"
#include "engine/backend/headless/HeadlessRunner.h"

namespace {

using engine::Node;
using engine::Point;
using engine::Rect;
using engine::Size;

// The tables below fill this by position, so reordering the fields would silently change their
// meaning. Rotation is in degrees, positive clockwise.
struct Placement {
  Point position;
  Point anchor;
  Size size;
  float scaleX;
  float scaleY;
  float rotation;
};

Node* placed(const Placement& p) {
  Node* node = Node::create();
  node->setPosition(p.position);
  node->setAnchorPoint(p.anchor);
  node->setContentSize(p.size);
  node->setScale(p.scaleX, p.scaleY);
  node->setRotation(p.rotation);
  return node;
}

void expectNear(const Point& actual, const Point& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

// A local point is taken relative to the anchor, scaled, rotated and then moved to the position.
// In the second case the corner lands at 100 - 20 * 2 = 60 and 50 - 10 * 3 = 20. In the third,
// (40, 20) becomes (140, 70) in the parent, then (280, 35) by its scale and (290, 45) by its
// position.
TEST(NodeTransform, WorldPointsThroughParentsWithScaleAnchorAndRotation) {
  engine::HeadlessRunner runner;
  struct Case {
    const char* what;
    Placement parent;
    Placement child;
    Point local;        // in the child's space, origin at its corner
    Point world;        // where it lands
  } cases[] = {
      {"anchor only moves the corner", {{0, 0}, {0, 0}, {0, 0}, 1, 1, 0}, {{100, 50}, {0.5f, 0.5f}, {40, 20}, 1, 1, 0},
       {0, 0}, {80, 40}},
      {"child scale about its anchor", {{0, 0}, {0, 0}, {0, 0}, 1, 1, 0}, {{100, 50}, {0.5f, 0.5f}, {40, 20}, 2, 3, 0},
       {0, 0}, {60, 20}},
      {"parent scale multiplies the child's place", {{10, 10}, {0, 0}, {0, 0}, 2, 0.5f, 0},
       {{100, 50}, {0, 0}, {40, 20}, 1, 1, 0}, {40, 20}, {290, 45}},
      {"parent anchor is the centre of its scale", {{400, 240}, {0.5f, 0.5f}, {800, 480}, 2, 2, 0},
       {{0, 0}, {0, 0}, {10, 10}, 1, 1, 0}, {0, 0}, {-400, -240}},
      {"clockwise rotation about the anchor", {{0, 0}, {0, 0}, {0, 0}, 1, 1, 0}, {{100, 100}, {0.5f, 0.5f}, {20, 20}, 1, 1, 90},
       {20, 10}, {100, 90}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Node* parent = placed(c.parent);
    Node* child = placed(c.child);
    parent->addChild(child);
    expectNear(child->convertToWorldSpace(c.local), c.world);
    expectNear(child->convertToNodeSpace(c.world), c.local);
  }
}

TEST(NodeTransform, ASceneScaledFromItsCornerMapsDesignPointsToTheWindow) {
  // The game scales each scene by window / design size about its corner.
  engine::HeadlessRunner runner(Size(854, 480));
  engine::Scene* scene = engine::Scene::create();
  scene->setAnchorPoint(Point(0, 0));
  scene->setPosition(Point(0, 0));
  // Only x is stretched: 400 * 854 / 800 = 427, while y stays at 240.
  scene->setScale(854.0f / 800.0f, 1.0f);
  engine::Layer* layer = engine::Layer::create();
  scene->addChild(layer);
  Node* node = Node::create();
  node->setPosition(Point(400, 240));
  layer->addChild(node);
  expectNear(node->convertToWorldSpace(Point(0, 0)), Point(427, 240));
  expectNear(layer->convertToNodeSpace(Point(854, 480)), Point(800, 480));
}

TEST(NodeTransform, BoundingBoxAndHitTestsFollowScaleAndAnchor) {
  engine::HeadlessRunner runner;
  Node* parent = placed({{100, 100}, {0, 0}, {0, 0}, 2, 2, 0});
  // The box is in the parent's space: x starts at 50 - 0.5 * 20 * 1.5 = 35 and y at 50 - 0.5 * 10
  // = 45. The parent's own scale plays no part in it.
  Node* child = placed({{50, 50}, {0.5f, 0.5f}, {20, 10}, 1.5f, 1, 0});
  parent->addChild(child);
  const Rect box = child->boundingBox();
  EXPECT_FLOAT_EQ(box.origin.x, 35);
  EXPECT_FLOAT_EQ(box.origin.y, 45);
  EXPECT_FLOAT_EQ(box.size.width, 30);
  EXPECT_FLOAT_EQ(box.size.height, 10);
  // The child's box in the world: parent scale 2 around the parent's origin.
  const Point inside = child->convertToNodeSpace(Point(100 + 2 * 36, 100 + 2 * 46));
  // The left edge is at 35, so 34 maps to (34 - 35) / 1.5, about -0.67 in the child, and 36 to
  // about +0.67.
  const Point outside = child->convertToNodeSpace(Point(100 + 2 * 34, 100 + 2 * 46));
  EXPECT_TRUE(engine::rectContainsPoint(Rect(0, 0, 20, 10), inside));
  EXPECT_FALSE(engine::rectContainsPoint(Rect(0, 0, 20, 10), outside));
}

TEST(NodeTransform, ChildrenAreOrderedByZThenArrivalAndFoundByFirstTag) {
  engine::HeadlessRunner runner;
  Node* parent = Node::create();
  Node* a = Node::create();
  Node* b = Node::create();
  Node* c = Node::create();
  Node* d = Node::create();
  parent->addChild(a, 5, 80);
  parent->addChild(b, -1);
  parent->addChild(c, 5, 80);
  parent->addChild(d, 2);
  // a and c share z 5, so their order of arrival decides between them.
  ASSERT_EQ(parent->getChildren(), (std::vector<Node*>{b, d, a, c}));
  EXPECT_EQ(parent->getChildByTag(80), a);
  d->setZOrder(9);
  EXPECT_EQ(parent->getChildren(), (std::vector<Node*>{b, a, c, d}));
  // Both a and c carry tag 80; one call removes just the first match, which leaves c to be found.
  parent->removeChildByTag(80);
  EXPECT_EQ(parent->getChildByTag(80), c);
}

TEST(NodeTransform, EnterAndExitReachEveryDescendantAndCleanupStopsThem) {
  engine::HeadlessRunner runner;
  engine::Scene* scene = engine::Scene::create();
  engine::Director::sharedDirector()->runWithScene(scene);
  runner.frame();
  Node* parent = Node::create();
  Node* child = Node::create();
  parent->addChild(child);
  EXPECT_FALSE(child->isRunning());
  scene->addChild(parent);
  EXPECT_TRUE(child->isRunning());
  // The test reads the parent after it has left the scene, so it needs a reference of its own
  // until the release below.
  parent->retain();
  parent->removeFromParent();
  EXPECT_FALSE(child->isRunning());
  EXPECT_EQ(child->getParent(), parent);
  parent->release();
}

}  // namespace
