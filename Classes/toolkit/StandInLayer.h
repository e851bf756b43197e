#pragma once

#include <string>
#include <vector>

#include "toolkit/BasicLayer.h"

/// Base of the stand-ins for screens still to be written: a caption and one
/// or two plain buttons, so that the screen flow runs from the logo to a level
/// and back. Each stand-in sits at its screen's real tag and z-order; the real
/// screens replace them.
class StandInLayer : public BasicLayer {
 public:
  struct Button {
    std::string text;
    engine::MenuCallback handler;
  };

  void initSprites() override;
  void initMenu() override;

  /// Where button `index` of `count` goes in the row at design height `y`.
  static engine::Point buttonPosition(int index, int count, float y);

 protected:
  /// The caption at design height `captionY`, the buttons in a row at `buttonY`.
  StandInLayer(std::string caption, std::vector<Button> buttons, float captionY = 300.0f,
               float buttonY = 150.0f);
  ~StandInLayer() override = default;

 private:
  std::string m_caption;
  std::vector<Button> m_buttons;
  float m_captionY;  ///< design units
  float m_buttonY;   ///< design units
};
