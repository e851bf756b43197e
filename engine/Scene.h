#pragma once

#include "engine/Node.h"

namespace engine {

/// The root of what is shown: as big as the window, placed by its
/// bottom-left corner and scaled about its centre unless its anchor is moved.
class Scene : public Node {
 public:
  static Scene* create();
  bool init() override;
};

}  // namespace engine
