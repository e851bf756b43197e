#pragma once

#include "engine/Node.h"

namespace shelltest {

/// The first descendant of `root` (itself included) of the dynamic type T.
template <class T>
T* findNode(engine::Node* root) {
  if (root == nullptr) return nullptr;
  if (T* found = dynamic_cast<T*>(root)) return found;
  for (engine::Node* child : root->getChildren()) {
    if (T* found = findNode<T>(child)) return found;
  }
  return nullptr;
}

}  // namespace shelltest
