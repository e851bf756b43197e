// The rank list against the reference game server on a loopback port and the
// Java host's real profile store (a VM inside the test program): scores that
// many guests uploaded come back page by page, with medals, the more button,
// the player's own row and the four periods.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ServerScreenFixture.h"
#include "data/GameInfo.h"
#include "engine/Director.h"
#include "engine/LabelTTF.h"
#include "engine/Menu.h"
#include "engine/Scene.h"
#include "engine/backend/headless/HeadlessRunner.h"
#include "engine/base/MainThreadReleaseQueue.h"
#include "menus/RanklistLayer.h"
#include "menus/RanklistSliderLayer.h"
#include "net/ErrorState.h"
#include "net/KobCurl.h"
#include "net/ServerRecords.h"
#include "net/ServerSettings.h"
#include "persist/PlayerState.h"
#include "persist/UserRecord.h"
#include "persist/sgpgz.h"
#include "rules/GameState.h"
#include "shell/LogoLayer.h"
#include "toolkit/DesignSpace.h"
#include "toolkit/LayoutManager.h"
#include "toolkit/NodeTags.h"
#include "toolkit/TipsDialogLayer.h"

namespace {

using menustest::labelText;

// The tests share one order: start the server, upload the guests, set the profile's own bests,
// then open the screen. Uploading replaces the signed-in player for each guest, so the player left
// at the end is the last guest, and setOwnBest must be given that guest's scores for the own row
// to agree with the server's list.
class RankListScreenTest : public menustest::ServerScreenTest {
 protected:
  void SetUp() override {
    ServerScreenTest::SetUp();
    // GameState is shared by the whole test program, so rows and a rank left by an earlier test
    // would show up in this one unless cleared first.
    GameState::sharedGameState()->resetRank();
    GameState::sharedGameState()->setPlayerRank("");
    m_scene = createDesignScene();
    engine::Director::sharedDirector()->runWithScene(m_scene);
    m_runner.frame(0.0f);
  }

  /// A new guest on the server, signed in as the title screen does.
  void signInGuest() {
    *player() = PlayerState();
    // The player was just replaced by a blank one, so no earlier guest's id is carried into this
    // sign-in; without that reset the uploads would not come from different guests.
    signIn();
  }

  /// `count` guests, guest k with today's score `base - k` and an all-time
  /// score of ten times that; week and month are left empty.
  void uploadGuests(int count, int base) {
    // Scores fall by one per guest, so there are no ties and guest k ranks k + 1. With count 30
    // and base 1000, guest 0 has 1000 and 10000, guest 29 has 971 and 9710.
    for (int k = 0; k < count; ++k) {
      // A fatal failure inside a helper returns from that helper alone; the wrapper also stops
      // this loop, so no score is uploaded for a guest who failed to sign in.
      ASSERT_NO_FATAL_FAILURE(signInGuest());
      const std::string day = std::to_string(base - k);
      const std::string all = std::to_string((base - k) * 10);
      const std::string id = player()->getPlayerId();
      ASSERT_EQ(waitFor([&](engine::Ref* t, GameState::ServerCallback cb) {
                  return GameState::sharedGameState()->doUploadScore(id, day, "0", "0", all, t, cb);
                }),
                0);
    }
  }

  /// The profile's best scores, as the level play keeps them.
  static void setOwnBest(const std::string& day, const std::string& week, const std::string& month,
                         const std::string& all) {
    // Day, week and month are fields of the user record, while the all-time best is kept
    // elsewhere, in the first field of the endless level's string.
    ASSERT_TRUE(sgpgz::AlterData(UserRecord::kKey, UserRecord::kDayBest, day));
    ASSERT_TRUE(sgpgz::AlterData(UserRecord::kKey, UserRecord::kWeekBest, week));
    ASSERT_TRUE(sgpgz::AlterData(UserRecord::kKey, UserRecord::kMonthBest, month));
    std::string level;
    sgpgz::KobGetStringByDecipher(ServerRecords::kEndlessLevelKey, level);
    // A fresh profile has no level string, and field 0 can be replaced only in a string that has
    // fields, so a row of zeros is put in first.
    if (level.empty()) level = "0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0";
    ASSERT_TRUE(sgpgz::AlterStringData(level, 0, all));
    ASSERT_TRUE(sgpgz::KobPutStringByEncrypt(ServerRecords::kEndlessLevelKey, level));
  }

  // Runs a single frame, which is enough for what the layer shows at once. Anything that depends
  // on a reply has to go through settled() or framesUntil().
  RanklistLayer* open() {
    RanklistLayer* ranks = RanklistLayer::create();
    m_scene->addChild(ranks, zorders::kMainOverlay, tags::kRankList);
    m_runner.frame();
    return ranks;
  }
  /// Frames until the list of the current tab has its page (its spinner gone).
  RanklistSliderLayer* settled(RanklistLayer* ranks) {
    // Two waits in one: the layer's own spinner turns before there is a list, then the list has a
    // spinner for its page. A missing list counts as not settled, so this does not suit a case
    // where the upload fails and no list is built.
    framesUntil([ranks] {
      auto* list = dynamic_cast<RanklistSliderLayer*>(ranks->currentList());
      return ranks->getChildByTag(RanklistLayer::kSpinnerTag) == nullptr && list != nullptr &&
             list->getChildByTag(RanklistSliderLayer::kSpinnerTag) == nullptr;
    });
    return dynamic_cast<RanklistSliderLayer*>(ranks->currentList());
  }
  static void press(engine::MenuItem* button) {
    ASSERT_NE(button, nullptr);
    // The handler may remove the button's own parents, as the close button does with the whole
    // layer. The extra reference keeps the item alive until activate() has returned.
    button->retain();
    button->activate();
    button->release();
  }
  // Null means the list has no more button at all, which differs from a button that exists but is
  // hidden.
  static engine::MenuItem* moreButton(RanklistSliderLayer* list) {
    engine::Node* menu = list->getChildByTag(RanklistSliderLayer::kMoreMenuTag);
    return menu == nullptr ? nullptr
                           : dynamic_cast<engine::MenuItem*>(menu->getChildByTag(RanklistSliderLayer::kMoreButtonTag));
  }
  static const IniConf& entry(int index) {
    return GameInfo::shareGameInfo()->getLayout("ui_02.ini", "70")[index];
  }
  // Layout entries are in design coordinates while nodes report real ones, so expected positions
  // pass through here before they are compared.
  static engine::Point mapped(float x, float y) { return LayoutManager::sharedLayoutManager()->toRealPosition(x, y); }

  engine::Scene* m_scene = nullptr;
};

// Thirty guests fill one page of 25 and leave 5 for the second, so both the full and the short
// page are covered.
TEST_F(RankListScreenTest, PagesOfTwentyFiveWithMedalsTheMoreButtonAndTheOwnRow) {
  startServer();
  uploadGuests(30, 1000);
  // The player last signed in is guest 29 (today 971, all time 9710), the 30th.
  setOwnBest("971", "0", "0", "9710");
  RanklistLayer* ranks = open();
  RanklistSliderLayer* list = settled(ranks);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->getTag(), RanklistLayer::kTodayTab);
  EXPECT_EQ(list->shownRows(), 25);
  // The score was written to the profile, but the rank was not set by this test: 971 is the 30th
  // score down from 1000. The own row shows it although that guest is not on the first page.
  EXPECT_EQ(labelText(list->getChildByTag(RanklistSliderLayer::kScoreTag)), "971");
  EXPECT_EQ(labelText(list->getChildByTag(RanklistSliderLayer::kRankTag)), "30");
  const float rowY = entry(1).pos.y;
  // The three medal rows, the first row without one and the last of the page. Tags count from 0
  // and the shown numbers from 1.
  for (int i : {0, 1, 2, 3, 24}) {
    SCOPED_TRACE(i);
    EXPECT_EQ(labelText(list->getChildByTag(RanklistSliderLayer::kRowNumberTag + i)), std::to_string(i + 1));
    EXPECT_EQ(labelText(list->getChildByTag(RanklistSliderLayer::kRowScoreTag + i)), std::to_string(1000 - i));
    engine::Node* medal = list->getChildByTag(RanklistSliderLayer::kRowMedalTag + i);
    EXPECT_EQ(medal != nullptr, i < 3);
    if (medal != nullptr) {
      // Rows are 70 units apart and the first lies one step below the layout entry: row 0 is 70
      // lower, row 2 is 210 lower.
      const engine::Point at = mapped(entry(9).pos.x, entry(9).pos.y - 70.0f * static_cast<float>(i + 1));
      EXPECT_FLOAT_EQ(medal->getPositionY(), at.y);
    }
  }
  engine::MenuItem* more = moreButton(list);
  ASSERT_NE(more, nullptr) << "a full page brings the more button";
  // The button takes the place of a 26th row, 26 * 70 = 1820 units below the entry.
  EXPECT_FLOAT_EQ(more->getPositionY(), mapped(entry(1).pos.x, rowY - 70.0f * 26).y);
  EXPECT_TRUE(more->isVisible());

  press(more);
  EXPECT_FALSE(list->getChildByTag(RanklistSliderLayer::kMoreLabelTag)->isVisible());
  list = settled(ranks);
  EXPECT_EQ(list->page(), 1);
  EXPECT_EQ(list->shownRows(), 30);
  EXPECT_EQ(labelText(list->getChildByTag(RanklistSliderLayer::kRowScoreTag + 29)), "971");
  EXPECT_EQ(labelText(list->getChildByTag(RanklistSliderLayer::kRowNumberTag + 29)), "30");
  // Index 25 is the first row of the second page; numbering that restarted with each page would
  // give it a medal.
  EXPECT_EQ(list->getChildByTag(RanklistSliderLayer::kRowMedalTag + 25), nullptr);
  EXPECT_FALSE(more->isVisible()) << "a short page hides the more button for good";
  // The scroll limit leaves room for 31 steps, one more than the 30 rows: 31 * 70 = 2170, less the
  // entry's own y.
  EXPECT_FLOAT_EQ(list->getMaxLimit(), -(rowY - 70.0f * 31));
}

TEST_F(RankListScreenTest, TheTabsShowTheirPeriodsAndTheCurrentTabSendsNothing) {
  startServer();
  uploadGuests(3, 500);
  setOwnBest("498", "0", "0", "4980");
  RanklistLayer* ranks = open();
  RanklistSliderLayer* today = settled(ranks);
  ASSERT_NE(today, nullptr);
  EXPECT_EQ(today->shownRows(), 3);
  EXPECT_EQ(moreButton(today), nullptr) << "a short first page never shows the more button";

  press(ranks->tabButton(RanklistLayer::kTodayTab));
  // Comparing pointers shows that the list was kept, not rebuilt with equal contents.
  EXPECT_EQ(ranks->currentList(), today) << "the current tab keeps its list";
  EXPECT_EQ(today->getChildByTag(RanklistSliderLayer::kSpinnerTag), nullptr) << "and asks for nothing";

  struct Case {
    int tab;
    int rows;
    std::string ownScore;
    std::string firstScore;
  };
  // Today comes last so that every press is a real change of tab, including the way back. Week and
  // month were uploaded as 0 and give no rows, hence the text labelText returns for a missing
  // label.
  const Case cases[] = {
      {RanklistLayer::kWeekTab, 0, "0", "<none>"},
      {RanklistLayer::kMonthTab, 0, "0", "<none>"},
      {RanklistLayer::kAllTimeTab, 3, "4980", "5000"},
      {RanklistLayer::kTodayTab, 3, "498", "500"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tab);
    press(ranks->tabButton(c.tab));
    EXPECT_EQ(ranks->currentTab(), c.tab);
    RanklistSliderLayer* list = settled(ranks);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getTag(), c.tab);
    EXPECT_EQ(list->shownRows(), c.rows);
    EXPECT_EQ(labelText(list->getChildByTag(RanklistSliderLayer::kScoreTag)), c.ownScore);
    EXPECT_EQ(labelText(list->getChildByTag(RanklistSliderLayer::kRowScoreTag)), c.firstScore);
    int lists = 0;
    // Lists are counted by type because each tab's list has its own tag; one left behind by the
    // previous tab would go unseen in a lookup by tag.
    for (engine::Node* child : ranks->getChildren()) lists += dynamic_cast<RanklistSliderLayer*>(child) != nullptr;
    EXPECT_EQ(lists, 1) << "one list at a time";
  }
}

TEST_F(RankListScreenTest, AnUnreachableServerShowsNoListUntilATabIsPressed) {
  setOwnBest("12", "0", "0", "");
  // No server is started here. The id is set by hand so that the screen takes the player as signed
  // in and tries the upload.
  player()->setPlayerId("7");
  RanklistLayer* ranks = open();
  // settled() would wait for a list that does not come, so only the layer's spinner is watched.
  framesUntil([ranks] { return ranks->getChildByTag(RanklistLayer::kSpinnerTag) == nullptr; });
  EXPECT_EQ(ranks->currentList(), nullptr) << "a failed upload shows no list";
  press(ranks->tabButton(RanklistLayer::kAllTimeTab));
  RanklistSliderLayer* list = settled(ranks);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->shownRows(), 0);
  EXPECT_EQ(labelText(list->getChildByTag(RanklistSliderLayer::kScoreTag)), "")
      << "a failed first page leaves only the player's row as it was built";
  // The stored all-time best is empty. The label above stays blank because no page filled it,
  // while ownScore itself turns the empty text into 0.
  EXPECT_EQ(RanklistSliderLayer::ownScore(RanklistLayer::kAllTimeTab), "0") << "no best score reads as 0";
}

TEST_F(RankListScreenTest, RowsReadWithoutTheirFieldsAreShownBlankAndNumbered) {
  // A reply row without photo, name or score is read as photo 0 and empty texts.
  GameState::sharedGameState()->setRankState(0, "", "");
  GameState::sharedGameState()->setRankState(99, "far", "1");
  RanklistSliderLayer* list = RanklistSliderLayer::create(RanklistLayer::kMonthTab);
  ASSERT_NE(list, nullptr);
  m_scene->addChild(list);
  // Called directly in place of a server reply: the rows were put into GameState above, so the
  // list is built without any request.
  list->initItem();
  m_runner.frame();
  EXPECT_EQ(list->shownRows(), 2);
  EXPECT_EQ(labelText(list->getChildByTag(RanklistSliderLayer::kRowNumberTag)), "1");
  EXPECT_EQ(labelText(list->getChildByTag(RanklistSliderLayer::kRowNameTag)), "");
  EXPECT_EQ(labelText(list->getChildByTag(RanklistSliderLayer::kRowScoreTag + 1)), "1");
  EXPECT_EQ(list->getChildByTag(RanklistSliderLayer::kMoreMenuTag), nullptr);
}

TEST_F(RankListScreenTest, NeverSignedInShowsTheToastAndCloseEmptiesTheRows) {
  RanklistLayer* ranks = open();
  bool toast = false;
  for (engine::Node* child : ranks->getChildren()) toast = toast || dynamic_cast<TipsDialogLayer*>(child) != nullptr;
  EXPECT_TRUE(toast);
  // A row is added first, since otherwise the rows would be empty before the close and the last
  // check would prove nothing.
  GameState::sharedGameState()->setRankState(1, "someone", "5");
  press(ranks->closeButton());
  EXPECT_EQ(m_scene->getChildByTag(tags::kRankList), nullptr);
  EXPECT_TRUE(GameState::sharedGameState()->getRankState().rows.empty());
}

}  // namespace
