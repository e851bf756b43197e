#pragma once

#include <atomic>
#include <string>

#include "widgets/KobScrollView.h"

class ErrorState;

/// One period's ranking inside the rank list: the player's own row on top,
/// then the fetched rows 70 units apart, 25 a page, with a more button under
/// a full page. Its tag is its tab's tag, which names the period.
class RanklistSliderLayer : public KobScrollView {
 public:
  static constexpr int kRowsPerPage = 25;
  static constexpr float kRowStep = 70.0f;
  static constexpr int kMoreMenuTag = 10;
  static constexpr int kMoreButtonTag = 11;
  static constexpr int kMoreLabelTag = 12;
  static constexpr int kSpinnerTag = 13;
  static constexpr int kScoreTag = 14;
  static constexpr int kRankTag = 15;
  /// Tag base of row i's parts: base plus i.
  static constexpr int kRowNumberTag = 1000;
  static constexpr int kRowNameTag = 2000;
  static constexpr int kRowScoreTag = 3000;
  static constexpr int kRowMedalTag = 4000;

  /// A list for `tab` (17 to 20); the list takes the tab's tag.
  static RanklistSliderLayer* create(int tab);
  /// Builds the list for `tab` (the scroll view, the player's row, the
  /// spinner) and asks for the first page one poll period later.
  bool initWithTab(int tab);
  void initMenu() override {}
  void initSprites() override {}

  void initUserItem();
  void initItem();
  void onInitRankState(float dt);
  void onGetRankCallback(ErrorState* state);
  void onGetRankState(float dt);
  void onMoreClick(engine::Ref* sender);
  /// The scroll view's, but the touch is always claimed.
  bool touchBegan(engine::Touch* touch) override;

  /// The player's own score for tab `tab`, as the profile keeps it.
  static std::string ownScore(int tab);
  int page() const { return m_page; }
  /// The rows shown so far.
  int shownRows() const { return m_shownRows; }

 protected:
  ~RanklistSliderLayer() override = default;

 private:
  void addRow(int i, const struct RankUserInfo& row);
  void requestPage();

  int m_tab = 17;
  std::atomic<int> m_getRankState{29};
  float m_upperLimit = 0.0f;
  int m_page = 0;
  int m_shownRows = 0;
};
