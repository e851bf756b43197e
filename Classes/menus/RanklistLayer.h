#pragma once

#include <atomic>

#include "toolkit/BasicLayer.h"

class ErrorState;

/// The rank list (tag 10010, over the main menu or the pause dialog): uploads
/// the player's best scores of the endless level, then shows one period's
/// ranking at a time in a `RanklistSliderLayer` under the period's tab tag.
class RanklistLayer : public BasicLayer {
 public:
  static constexpr int kMenuTag = 16;
  static constexpr int kTodayTab = 17;
  static constexpr int kWeekTab = 18;
  static constexpr int kMonthTab = 19;
  static constexpr int kAllTimeTab = 20;
  static constexpr int kSpinnerTag = 13;
  static constexpr int kCloseTag = 21;

  static RanklistLayer* create();
  bool init() override;
  void initSprites() override;
  void initMenu() override;

  /// Sends the day, week, month and all-time best scores; the first list
  /// follows once the server took them.
  void uploadScore();
  void onUploadScoreCallback(ErrorState* state);
  void onUploadScoreState(float dt);
  /// Switches to the pressed tab's list; the current tab sends nothing.
  void onRankClick(engine::Ref* sender);
  void onCloseClick(engine::Ref* sender);
  engine::MenuItem* closeButton() override;

  int currentTab() const { return m_currentTab; }
  /// The list of the current tab, or null while none shows.
  engine::Node* currentList() const { return getChildByTag(m_currentTab); }
  /// The tab button of `tag` (17 to 20), or null.
  engine::MenuItem* tabButton(int tag) const;

 protected:
  ~RanklistLayer() override = default;

 private:
  void showList(int tab);

  int m_currentTab = kTodayTab;
  std::atomic<int> m_uploadScoreState{29};
};
