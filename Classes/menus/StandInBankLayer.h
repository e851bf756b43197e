#pragma once

#include "engine/Layer.h"

/// Stands in for the bank tab of the store (z 1, tag 280) until it is
/// written: a caption where the bank's offers will be. It takes no touch, so
/// the store's tabs and close button stay in reach.
class StandInBankLayer : public engine::Layer {
 public:
  static StandInBankLayer* create();
  bool init() override;

 protected:
  ~StandInBankLayer() override = default;
};
