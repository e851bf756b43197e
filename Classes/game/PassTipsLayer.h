#pragma once

#include <string>

#include "data/BoardTypes.h"
#include "toolkit/BasicLayer.h"

/// The level task screen (z 10, tag 10012): a column of buttons (close, the
/// pass goal, the level's three tasks) and the page of the chosen one. A
/// task page tells what the task asks, its reward and progress, and claims
/// the reward of a done task through the board's move sequence.
class PassTipsLayer : public BasicLayer {
 public:
  static PassTipsLayer* create();
  bool init() override;
  void initSprites() override;
  void initMenu() override;
  engine::MenuItem* closeButton() override { return m_close; }

  void onCloseClick(engine::Ref* sender);
  void onPassClick(engine::Ref* sender);
  void onTaskAClick(engine::Ref* sender);
  void onTaskBClick(engine::Ref* sender);
  void onTaskCClick(engine::Ref* sender);
  void onTaskDClick(engine::Ref* sender);
  void onGetRewardClick(engine::Ref* sender);

  /// Enlarges the chosen column button (the pass goal's when `sender` is null).
  void scaleMenuItem(engine::Ref* sender);
  static std::string getFileNameById(UnitType unit);

  static constexpr int kPageTag = 10;
  static constexpr int kMenuTag = 12;
  static constexpr int kPanelTag = 13;
  static constexpr int kPassButtonTag = 14;
  static constexpr int kFirstTaskButtonTag = 15;

  /// The page's claim button (tag = the task kind), null on the pass-goal page.
  engine::MenuItem* claimButton() const;

 protected:
  ~PassTipsLayer() override = default;

 private:
  void showPassPage(bool sound);
  void showTaskPage(int kind, bool sound);
  engine::Node* page() const { return getChildByTag(kPageTag); }
  engine::MenuItem* columnButton(int tag) const;

  engine::MenuItem* m_close = nullptr;  ///< in the menu
};
