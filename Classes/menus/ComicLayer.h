#pragma once

#include "engine/Layer.h"

namespace engine {
class MenuItemSprite;
class Ref;
}  // namespace engine

/// The two-page comic before the very first level (z 101 in the game scene).
/// Its next button turns to the second page, then puts the tutorial level on
/// the game scene and takes the comic away.
class ComicLayer : public engine::Layer {
 public:
  static ComicLayer* create();
  bool init() override;
  /// Tells a program driving the game that the comic came up.
  void onEnter() override;

  void onNextClick(engine::Ref* sender);
  bool isSecondPageShown() const { return m_secondPageShown; }
  engine::MenuItemSprite* nextButton() const { return m_next; }

 protected:
  ~ComicLayer() override = default;

 private:
  void startTutorialLevel();

  bool m_secondPageShown = false;
  engine::MenuItemSprite* m_next = nullptr;
};
