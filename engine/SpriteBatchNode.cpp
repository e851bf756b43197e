/*
 * Ties a parent node to one picture and checks what is added under it; drawing is left to the base
 * node. Both create calls end in initWithTexture, which takes the reference that the destructor
 * gives back.
 */
#include "engine/SpriteBatchNode.h"

#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"

namespace engine {

SpriteBatchNode* SpriteBatchNode::create(const std::string& filename, unsigned int capacity) {
  return createWithTexture(TextureCache::sharedTextureCache()->addImage(filename), capacity);
}

SpriteBatchNode* SpriteBatchNode::createWithTexture(Texture2D* texture, unsigned int capacity) {
  return createWith<SpriteBatchNode>(&SpriteBatchNode::initWithTexture, texture, capacity);
}

bool SpriteBatchNode::initWithTexture(Texture2D* texture, unsigned int capacity) {
  if (!texture) return false;
  texture->retain();
  m_texture = texture;
  m_children.reserve(capacity);
  return true;
}

SpriteBatchNode::~SpriteBatchNode() {
  if (m_texture) m_texture->release();
}

void SpriteBatchNode::addChild(Node* child, int zOrder, int tag) {
  auto* sprite = dynamic_cast<Sprite*>(child);
  // A sprite that has no picture yet is let in; one with a different picture, or a node that is no
  // sprite, is only logged and not added.
  if (!sprite || (sprite->getTexture() && sprite->getTexture() != m_texture)) {
    log("engine: a sprite batch takes only sprites of its own picture %s", m_texture->getPath().c_str());
    return;
  }
  Node::addChild(child, zOrder, tag);
}

}  // namespace engine
