#pragma once

#include "toolkit/BasicLayer.h"

/// Stands in for the store (z 100, tag 10011) until it is written: one button
/// per prop and one for undo, each handing its prop to the board view's
/// hooks for free, and a close button that gives the HUD its buttons back.
class StandInStoreLayer : public BasicLayer {
 public:
  static StandInStoreLayer* create();

  void initSprites() override;
  void initMenu() override;
  engine::MenuItem* closeButton() override { return m_close; }

  /// Uses the prop of the pressed button's tag (`PropsType`) and closes.
  void onPropsClick(engine::Ref* sender);
  void onCloseClick(engine::Ref* sender);

  /// Where prop button `props` sits (design units).
  static engine::Point propsButtonPosition(int props);
  static engine::Point closeButtonPosition();

 protected:
  ~StandInStoreLayer() override = default;

 private:
  void close();

  engine::MenuItem* m_close = nullptr;  ///< in the menu
};
