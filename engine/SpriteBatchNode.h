#pragma once

#include <string>

#include "engine/Node.h"

namespace engine {

class Texture2D;

/// A parent for many sprites of one picture, drawn in one go: the backend
/// batches consecutive draws of one picture, and this node only checks that
/// its children share its picture. `capacity` is a size hint.
class SpriteBatchNode : public Node {
 public:
  static SpriteBatchNode* create(const std::string& filename, unsigned int capacity = 29);
  static SpriteBatchNode* createWithTexture(Texture2D* texture, unsigned int capacity = 29);
  bool initWithTexture(Texture2D* texture, unsigned int capacity);

  /// Only sprites of the batch's picture; others are refused (logged).
  void addChild(Node* child, int zOrder, int tag) override;
  using Node::addChild;
  Texture2D* getTexture() const { return m_texture; }

 protected:
  ~SpriteBatchNode() override;

 private:
  Texture2D* m_texture = nullptr;  ///< retained
};

}  // namespace engine
