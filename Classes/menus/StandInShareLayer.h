#pragma once

#include <string>

#include "menus/StandInOverlayLayer.h"

/// Stands in for the share screen (tag 10021) until it is written: it shows
/// the message the real one would publish.
class StandInShareLayer : public StandInOverlayLayer {
 public:
  static StandInShareLayer* create(const std::string& message);
  explicit StandInShareLayer(const std::string& message);

  /// Draws the running scene into a window-sized picture saved as
  /// "/share.png" under the writable path, as the share buttons do.
  static bool saveScreenshot();

 protected:
  ~StandInShareLayer() override = default;
};
