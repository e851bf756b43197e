#pragma once

#include "engine/Layer.h"

namespace engine {
class LabelTTF;
}  // namespace engine

/// Stands in for the board view (z 2, tag 10002) until it is written: it only
/// names the level and starts it in the rules when reset. It takes no touch,
/// as the real board's touches come after every screen's.
class StandInBoardLayer : public engine::Layer {
 public:
  static StandInBoardLayer* create();
  bool init() override;

  /// Starts the current level in the rules: a saved game or a new one.
  void reset();

 protected:
  ~StandInBoardLayer() override = default;

 private:
  engine::LabelTTF* m_caption = nullptr;  ///< child
};
