#pragma once

#include <string>
#include <vector>

#include "toolkit/StandInLayer.h"

/// Base of the stand-ins for the overlays a level opens (store, help,
/// settings, achievements, rank list, share) until they are written: a
/// caption and a close button, the last of its buttons. Closing gives the
/// pause dialog beneath back its menu, as the real overlays do.
class StandInOverlayLayer : public StandInLayer {
 public:
  void onCloseClick(engine::Ref* sender);
  engine::MenuItem* closeButton() override;

 protected:
  StandInOverlayLayer(std::string caption, std::vector<Button> buttons = {});
  ~StandInOverlayLayer() override = default;
  /// What closing does besides removing the overlay.
  virtual void closed(engine::Node* parent);

 private:
  int m_closeIndex;
};
