#pragma once

#include "toolkit/BasicLayer.h"

namespace engine {
class LabelTTF;
}  // namespace engine

/// The achievements: three pages of four units, each line with the unit's
/// icon, title, three medals and how many more units the next medal needs.
class AchievementLayer : public BasicLayer {
 public:
  static constexpr int kPageCount = 3;
  static constexpr int kLinesPerPage = 4;
  /// Tags of the paging arrows in the menu (tag 10).
  static constexpr int kMenuTag = 10;
  static constexpr int kPageUpFirst = 11;   ///< page-up look on page 0
  static constexpr int kPageUp = 12;
  static constexpr int kPageDownLast = 13;  ///< page-down look on the last page
  static constexpr int kPageDown = 14;
  /// Tags of line i's parts: the tag base plus i.
  static constexpr int kIconTag = 20;
  static constexpr int kTitleTag = 30;
  static constexpr int kProgressTag = 40;
  static constexpr int kFirstMedalTag = 50;
  static constexpr int kSecondMedalTag = 60;
  static constexpr int kThirdMedalTag = 70;

  static AchievementLayer* create();
  bool init() override;

  void initSprites() override;
  void initMenu() override;
  void initAchievementLines();

  /// The unit shown on line `line` of `page`.
  static int unitOnLine(int page, int line);
  /// Medals earned (0 to 3) for `progress` against the unit's thresholds.
  static int medalsFor(int unit, int progress);
  /// The line's text: the missing count to the next medal, or the all-earned text.
  static std::string progressText(int unit, int progress);

  void onPreClick(engine::Ref* sender);
  void onNextClick(engine::Ref* sender);
  void onCloseClick(engine::Ref* sender);
  /// Shows page `page` (0 to 2) as paging there would; other values do nothing.
  void setPage(int page);
  void changePage();
  int getPage() const { return m_page; }
  engine::MenuItem* closeButton() override;

 protected:
  ~AchievementLayer() override = default;

 private:
  void buildLine(int line);
  void fillLine(int line);
  engine::Node* menuChild(int tag) const;

  int m_page = 0;
  engine::Color3B m_lineColor;  ///< the first line's background colour
};
