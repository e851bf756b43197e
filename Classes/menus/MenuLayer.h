#pragma once

#include "toolkit/BasicLayer.h"

/// The main menu of the main scene (tag 10006): start, rank list,
/// achievements, help and settings. Its back key closes the topmost of the
/// screens it opened, and asks to quit when none is open.
class MenuLayer : public BasicLayer {
 public:
  /// The tag of the menu holding the five buttons; the rank list switches it
  /// off while it shows.
  static constexpr int kMenuTag = 10;

  static MenuLayer* create();

  void initSprites() override;
  void initMenu() override;

  void onStartClick(engine::Ref* sender);
  void onRankingListClick(engine::Ref* sender);
  void onAchievementClick(engine::Ref* sender);
  void onAssistClick(engine::Ref* sender);
  void onSettingClick(engine::Ref* sender);
  void setMenuEnabled(bool enabled);
  bool isMenuEnabled() const;
  void keyBackClicked() override;

 protected:
  ~MenuLayer() override = default;
};
