#pragma once

#include "toolkit/BasicLayer.h"

/// The settings frame (tag 10013): a close button over the account panel
/// (tag 1001), with a spinner until the platform bindings have been read.
/// Opened from the main menu it takes the menu's place and brings a new menu
/// when it closes; opened from the pause dialog it hands the dialog its
/// buttons back.
class SettingLayer : public BasicLayer {
 public:
  static constexpr int kAccountPanelTag = 1001;
  /// Tag of a sub-dialog the account panel opens.
  static constexpr int kPanelDialogTag = 102;

  static SettingLayer* create();

  void initSprites() override;
  void initMenu() override;

  void onCloseClick(engine::Ref* sender);
  void keyBackClicked() override;
  engine::MenuItem* closeButton() override;

 protected:
  ~SettingLayer() override = default;

 private:
  /// A new main menu in this screen's place.
  void bringBackMainMenu();

  engine::MenuItem* m_close = nullptr;  ///< inside a child menu
};
