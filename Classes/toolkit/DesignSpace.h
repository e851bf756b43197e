#pragma once

namespace engine {
class Node;
class Scene;
}  // namespace engine

/// Stretches a scene so that the 800 x 480 design space fills the window:
/// anchor and position (0, 0), scale window width / 800 and window height /
/// 480. No letterbox and no aspect correction: the picture is stretched.
void scaleToWindow(engine::Node* scene);

/// A new empty scene already scaled to the window (autoreleased).
engine::Scene* createDesignScene();
