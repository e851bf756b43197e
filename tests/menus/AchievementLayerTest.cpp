// The achievements: medals against each unit's thresholds, the line texts,
// and the three pages.
#include <gtest/gtest.h>

#include <string>

#include "MenusFixture.h"
#include "engine/LabelTTF.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "menus/AchievementLayer.h"

namespace {

// Uses at(), so a unit with no entry throws instead of gaining an empty one.
const AchievementLevel& thresholds(int unit) {
  return GameInfo::shareGameInfo()->getAchievementInfo().need.at(static_cast<UnitType>(unit));
}
const std::string& text(int index) { return GameInfo::shareGameInfo()->getText(index); }

// A missing child or one that is not a sprite counts as not showing the frame, because the cast
// gives null for both.
bool shows(engine::Node* node, const std::string& frame) {
  auto* sprite = dynamic_cast<engine::Sprite*>(node);
  return sprite != nullptr &&
         sprite->isFrameDisplayed(engine::SpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frame));
}

std::string labelText(engine::Node* node) {
  auto* label = dynamic_cast<engine::LabelTTF*>(node);
  // The marker text makes a missing label fail a comparison with a readable message.
  return label == nullptr ? std::string("<none>") : label->getString();
}

class AchievementLayerTest : public menustest::MenusTest {
 protected:
  // Builds a new screen on each call, so progress set beforehand is there when the screen is made.
  AchievementLayer* show() {
    AchievementLayer* screen = AchievementLayer::create();
    scene()->addChild(screen);
    return screen;
  }
  static bool arrowShown(AchievementLayer* screen, int tag) {
    // The arrows are children of the menu, not of the screen, so the lookup takes two steps.
    return screen->getChildByTag(AchievementLayer::kMenuTag)->getChildByTag(tag)->isVisible();
  }
};

TEST_F(AchievementLayerTest, MedalsComeAtEachThresholdAndTheTextCountsToTheNext) {
  const int unit = 13;  // line 1 of the first page
  const AchievementLevel& need = thresholds(unit);
  const int t1 = need.level[0], t2 = need.level[1], t3 = need.level[2];
  // The gaps keep the cases below distinct. If t1 + 1 were already t2, the case just past the
  // first threshold would earn two medals, not one.
  ASSERT_LT(1, t1);
  ASSERT_LT(t1 + 1, t2);
  ASSERT_LT(t2 + 1, t3);
  const IniConf* e = GameInfo::shareGameInfo()->getLayout("ui_02.ini", "90");
  // Values just below, at and past the thresholds. With thresholds 10, 50 and 100, a progress of
  // 11 earns one medal and leaves 50 - 10 - 1 = 39 to the next.
  const struct {
    int progress;
    int medals;
    int missing;  ///< -1: all earned
  } cases[] = {{0, 0, t1},          {t1 - 1, 0, 1},      {t1, 1, t2 - t1},     {t1 + 1, 1, t2 - t1 - 1},
               {t2 - 1, 1, 1},      {t2, 2, t3 - t2},    {t3 - 1, 2, 1},       {t3, 3, -1},
               {t3 + 1000, 3, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.progress);
    GameStateTestAccess::achievements()[static_cast<UnitType>(unit)] = c.progress;
    EXPECT_EQ(AchievementLayer::medalsFor(unit, c.progress), c.medals);
    AchievementLayer* screen = show();
    const int line = 1;
    const int base = 5 * line;
    EXPECT_EQ(shows(screen->getChildByTag(AchievementLayer::kFirstMedalTag + line), c.medals >= 1 ? e[5 + base].image : "q28.png"), true);
    EXPECT_EQ(shows(screen->getChildByTag(AchievementLayer::kSecondMedalTag + line), c.medals >= 2 ? e[4 + base].image : "q28.png"), true);
    EXPECT_EQ(shows(screen->getChildByTag(AchievementLayer::kThirdMedalTag + line), c.medals >= 3 ? e[3 + base].image : "q28.png"), true);
    // With all medals earned the line is a fixed text; otherwise the missing count follows a
    // prefix.
    const std::string expected = c.missing < 0 ? text(11) : text(10) + std::to_string(c.missing);
    EXPECT_EQ(labelText(screen->getChildByTag(AchievementLayer::kProgressTag + line)), expected);
    // Takes the old screen out of the scene before the next case adds its own.
    screen->removeFromParentAndCleanup(true);
  }
}

TEST_F(AchievementLayerTest, EachLineStandsWhereTheLayoutPutsIt) {
  AchievementLayer* screen = show();
  const IniConf* e = GameInfo::shareGameInfo()->getLayout("ui_02.ini", "90");
  for (int line = 0; line < AchievementLayer::kLinesPerPage; ++line) {
    SCOPED_TRACE(line);
    const engine::Point icon = e[2 + 5 * line].pos;
    EXPECT_EQ(screen->getChildByTag(AchievementLayer::kIconTag + line)->getPosition(), icon);
    // The title stands 50 right of and 25 above the icon, cut to whole points: an icon at x 100.5
    // puts it at 150, not 150.5.
    EXPECT_EQ(screen->getChildByTag(AchievementLayer::kTitleTag + line)->getPosition(),
              engine::Point(static_cast<float>(static_cast<int>(icon.x + 50)), static_cast<float>(static_cast<int>(icon.y + 25))));
    EXPECT_EQ(screen->getChildByTag(AchievementLayer::kFirstMedalTag + line)->getPosition(), e[5 + 5 * line].pos);
    EXPECT_EQ(screen->getChildByTag(AchievementLayer::kThirdMedalTag + line)->getPosition(), e[3 + 5 * line].pos);
  }
}

TEST_F(AchievementLayerTest, ThreePagesOfFourUnitsWithArrowsThatShowWhereYouAre) {
  AchievementLayer* screen = show();
  // The ids are not continuous: the third page skips from 19 to 22.
  const int units[3][4] = {{12, 13, 14, 15}, {16, 17, 18, 19}, {22, 23, 24, 25}};
  const char* firstIcon[3] = {"unit1_02.png", "unit1_06.png", "unit3_02.png"};
  const auto& names = GameInfo::shareGameInfo()->getAchievementInfo().names;
  auto expectPage = [&](int page) {
    SCOPED_TRACE(page);
    EXPECT_EQ(screen->getPage(), page);
    EXPECT_TRUE(shows(screen->getChildByTag(AchievementLayer::kIconTag), firstIcon[page]));
    for (int line = 0; line < 4; ++line) {
      EXPECT_EQ(labelText(screen->getChildByTag(AchievementLayer::kTitleTag + line)),
                names.at(static_cast<UnitType>(units[page][line])));
    }
  };
  expectPage(0);
  EXPECT_TRUE(arrowShown(screen, AchievementLayer::kPageUpFirst));
  EXPECT_FALSE(arrowShown(screen, AchievementLayer::kPageUp));
  EXPECT_TRUE(arrowShown(screen, AchievementLayer::kPageDown));
  // Paging back from the first page must stay there, not wrap to the last.
  screen->onPreClick(nullptr);
  expectPage(0);
  screen->onNextClick(nullptr);
  expectPage(1);
  EXPECT_TRUE(arrowShown(screen, AchievementLayer::kPageUp));
  EXPECT_FALSE(arrowShown(screen, AchievementLayer::kPageUpFirst));
  screen->onNextClick(nullptr);
  // One click more than there are pages: the first of the two reaches page 2 and the second must
  // change nothing.
  screen->onNextClick(nullptr);
  expectPage(2);
  EXPECT_TRUE(arrowShown(screen, AchievementLayer::kPageDownLast));
  EXPECT_FALSE(arrowShown(screen, AchievementLayer::kPageDown));
  screen->onPreClick(nullptr);
  expectPage(1);
  EXPECT_TRUE(arrowShown(screen, AchievementLayer::kPageDown));
  screen->onPreClick(nullptr);
  expectPage(0);
  EXPECT_TRUE(arrowShown(screen, AchievementLayer::kPageUpFirst));
}

TEST_F(AchievementLayerTest, SetPageJumpsAsPagingThereWouldAndIgnoresOtherPages) {
  AchievementLayer* screen = show();
  screen->setPage(2);
  EXPECT_EQ(screen->getPage(), 2);
  EXPECT_TRUE(arrowShown(screen, AchievementLayer::kPageUpFirst)) << "the page-up arrow keeps its first-page look";
  EXPECT_TRUE(arrowShown(screen, AchievementLayer::kPageDownLast));
  screen->onPreClick(nullptr);
  EXPECT_EQ(screen->getPage(), 1) << "either page-up button pages back";
  // One below the range, one just past it and one far past it. Starting from the middle page shows
  // that a bad number is ignored and not clamped, which would give 0 or 2.
  for (int bad : {-1, 3, 12}) {
    screen->setPage(bad);
    EXPECT_EQ(screen->getPage(), 1);
  }
  screen->closeButton()->activate();
  EXPECT_EQ(screen->getParent(), nullptr);
}

}  // namespace
