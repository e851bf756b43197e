#pragma once

#include "toolkit/BasicLayer.h"

namespace engine {
class Menu;
}  // namespace engine

/// The pause dialog of a level (z 102, tag 10003): main menu, music, rank
/// list, help, settings, achievements and close, over a dark veil. The board
/// keeps its timers; the dialog only takes the touches.
class PauseLayer : public BasicLayer {
 public:
  static PauseLayer* create();
  bool init() override;
  void initSprites() override;
  void initMenu() override;

  /// Enables or disables the dialog's buttons (menu tag 107).
  void setMenuEnabled(bool enabled);
  /// What a screen the dialog opened does as it closes: the dialog, its
  /// `parent` (help, achievements) or a child of `parent` (rank list,
  /// settings), gets its buttons back. Nothing when no dialog is there.
  static void giveBackMenu(engine::Node* parent);
  engine::MenuItem* closeButton() override { return m_close; }

  void onMainMenuClick(engine::Ref* sender);
  void onMusicClick(engine::Ref* sender);
  void onRankListClick(engine::Ref* sender);
  void onHelpClick(engine::Ref* sender);
  void onCloseClick(engine::Ref* sender);
  void onSettingsClick(engine::Ref* sender);
  void onAchievementClick(engine::Ref* sender);

  static constexpr int kMenuTag = 107;
  static constexpr int kMusicOnTag = 100;
  static constexpr int kMusicOffTag = 101;

 protected:
  ~PauseLayer() override = default;

 private:
  engine::MenuItem* m_close = nullptr;  ///< in the menu
};
