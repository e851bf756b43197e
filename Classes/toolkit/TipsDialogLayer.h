#pragma once

#include <string>

#include "engine/Layer.h"
#include "engine/Types.h"

/// A toast: a line of text on a box that fades in, stays, fades out and
/// removes itself. While it shows it claims every touch, so the screen is
/// frozen for the 1.5 s of fading plus the hold time.
class TipsDialogLayer : public engine::Layer {
 public:
  /// `boxColor` is accepted as callers pass it, but the box is always black
  /// and fades from transparent to opaque.
  static TipsDialogLayer* create(std::string text, float holdSeconds, float fontSize, engine::Color3B textColor,
                                 engine::Color4B boxColor);
  using engine::Layer::init;
  bool init(const std::string& text, float holdSeconds, float fontSize, const engine::Color3B& textColor);

  /// Fade in over 1 s, hold, fade out over 0.5 s, then `showedCallBack`.
  void actionAboutShowDialog();
  /// Removes the whole toast.
  void showedCallBack();

  /// While it shows, the game is busy for a driving program: it takes
  /// every touch.
  void onEnter() override;
  void onExit() override;
  void registerWithTouchDispatcher() override;
  bool touchBegan(engine::Touch* touch) override;

  /// The longest text (in bytes) that stays on one line for `language`;
  /// longer texts wrap inside a fixed box at a smaller size.
  static std::size_t longestSingleLine(int language);

 protected:
  ~TipsDialogLayer() override = default;

 private:
  float m_holdSeconds = 0.0f;
  engine::Node* m_box = nullptr;  ///< child, the node that fades
};
