// What a driving program reaches by meaning: the topmost screen's close
// button (or the back key), the board's cells, and the events the screens
// send as they show.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShellFixture.h"
#include "engine/base/BusyMarks.h"
#include "engine/base/Create.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/base/EventLine.h"
#include "toolkit/BasicLayer.h"
#include "toolkit/NodeTags.h"
#include "toolkit/ScriptTargets.h"
#include "toolkit/TipsDialogLayer.h"
#include "toolkit/TipsLayer.h"
#include "toolkit/WaittingLayer.h"

namespace {

using shelltest::ShellTest;

/// A screen without a close button that counts its back keys.
class BackCountingScreen : public BasicLayer {
 public:
  static BackCountingScreen* create() { return engine::create<BackCountingScreen>(); }
  void initSprites() override {}
  void initMenu() override {}
  // Counts the key instead of acting on it, so the screen stays in place and a test can tell how
  // often it was reached.
  void keyBackClicked() override { ++backKeys; }
  int backKeys = 0;
};

class ScriptTargetsTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    loadSheets();
    // Set before the screen is added, because adding it already sends an event, which the tests
    // find first in the list.
    engine::EventLine::setSink([this](const std::string& line) { events.push_back(line); });
    m_scene = runDesignScene();
    m_screen = BackCountingScreen::create();
    m_scene->addChild(m_screen, 1);
  }
  void TearDown() override {
    // The sink holds this fixture's address and outlasts the test unless removed. The cell finder
    // is shared in the same way, and one left behind would make a later test see a board.
    engine::EventLine::setSink(nullptr);
    ScriptTargets::setCellFinder(nullptr);
    ShellTest::TearDown();
  }

  std::vector<std::string> events;
  engine::Scene* m_scene = nullptr;
  BackCountingScreen* m_screen = nullptr;
};

// The message box lies above the counting screen. The first close must end at the box, leaving
// backKeys at 0; once the box is gone, the second reaches the screen below.
TEST_F(ScriptTargetsTest, CloseConfirmsTheTopmostDialogElseSendsTheBackKey) {
  m_scene->addChild(TipsLayer::create("Not enough gold."), zorders::kToast);
  ASSERT_TRUE(ScriptTargets::closeTopmost());
  runner().frame();
  EXPECT_EQ(shelltest::findNode<TipsLayer>(m_scene), nullptr) << "the box's confirm button closed it";
  EXPECT_EQ(m_screen->backKeys, 0);

  EXPECT_EQ(ScriptTargets::topmostScreen(), m_screen);
  ASSERT_TRUE(ScriptTargets::closeTopmost());
  EXPECT_EQ(m_screen->backKeys, 1) << "a screen without a close button gets the back key";
}

// At z 5 the hidden screen would win over the one at z 1 if order alone decided.
TEST_F(ScriptTargetsTest, AHiddenScreenIsNotTheTopmost) {
  BackCountingScreen* hidden = BackCountingScreen::create();
  m_scene->addChild(hidden, 5);
  hidden->setVisible(false);
  EXPECT_EQ(ScriptTargets::topmostScreen(), m_screen);
}

TEST_F(ScriptTargetsTest, ScreensToastsAndDialogsAreReported) {
  m_scene->addChild(TipsLayer::create("Say \"hi\"\n"), zorders::kToast);
  m_scene->addChild(TipsDialogLayer::create("Saved", 1.0f, 30.0f, engine::Color3B::white(),
                                            engine::Color4B(0, 0, 0, 128)),
                    zorders::kToast);
  // The first line comes from the screen that SetUp added. The message box sends its text before
  // its screen event, while the toast sends its text and no screen event. In these raw strings \"
  // and \n are two characters each, as JSON writes them.
  const std::vector<std::string> expected = {
      R"({"event":"screen","class":"BackCountingScreen"})",
      R"({"event":"dialog","text":"Say \"hi\"\n"})",
      R"({"event":"screen","class":"TipsLayer"})",
      R"({"event":"toast","text":"Saved"})",
  };
  EXPECT_EQ(events, expected);
}

TEST_F(ScriptTargetsTest, CellsAreFoundOnlyWhileABoardShows) {
  EXPECT_FALSE(ScriptTargets::cellCentre(0, 0));
  // Stands in for a board of 6 x 6 cells, 60 units apart. Cell (2, 3) lies at x = 100 + 60 * 2 =
  // 220, and (6, 0) is outside, so the finder's empty answer must reach the caller.
  ScriptTargets::setCellFinder([](int x, int y) -> std::optional<engine::Point> {
    if (x < 0 || x > 5 || y < 0 || y > 5) return std::nullopt;
    return engine::Point(100.0f + 60.0f * x, 60.0f + 60.0f * y);
  });
  ASSERT_TRUE(ScriptTargets::cellCentre(2, 3));
  EXPECT_EQ(ScriptTargets::cellCentre(2, 3)->x, 220.0f);
  EXPECT_FALSE(ScriptTargets::cellCentre(6, 0));
}

TEST_F(ScriptTargetsTest, AButtonIsFoundByItsTagWhereItShowsAndOnlyWhenItCanBePressed) {
  auto button = [](int tag, float x, float y) {
    engine::MenuItem* item = engine::MenuItem::create(nullptr, nullptr);
    item->setContentSize(engine::Size(40, 20));
    item->setAnchorPoint(engine::Point(0.5f, 0.5f));
    item->setPosition(engine::Point(x, y));
    item->setTag(tag);
    return item;
  };
  // Two buttons share tag 3 and the later child is drawn on top, so it is the one to be found.
  // Positions are relative to the menu, which is moved by 10: 300 becomes 310 on screen.
  engine::MenuItem* below = button(3, 100, 100);
  engine::MenuItem* above = button(3, 300, 200);
  engine::MenuItem* off = button(4, 50, 50);
  off->setEnabled(false);
  engine::Menu* menu = engine::Menu::createWithArray({below, above, off});
  menu->setPosition(engine::Point(10, 0));
  m_screen->addChild(menu);
  ASSERT_TRUE(ScriptTargets::buttonCentre(3));
  EXPECT_EQ(*ScriptTargets::buttonCentre(3), engine::Point(310, 200)) << "the one drawn on top, where it shows";
  EXPECT_FALSE(ScriptTargets::buttonCentre(4)) << "a switched-off button cannot be pressed";
  // With the upper button hidden the search falls back to the lower one, at 100 + 10 = 110.
  above->setVisible(false);
  EXPECT_EQ(*ScriptTargets::buttonCentre(3), engine::Point(110, 100));
  menu->setVisible(false);
  EXPECT_FALSE(ScriptTargets::buttonCentre(3)) << "nor one in a hidden branch";
}

TEST_F(ScriptTargetsTest, ToastsAndSpinnersAreBusyWhileTheyShow) {
  EXPECT_FALSE(engine::isBusy());
  m_scene->addChild(TipsDialogLayer::create("Saved", 1.0f, 30.0f, engine::Color3B::white(),
                                            engine::Color4B(0, 0, 0, 128)),
                    zorders::kToast);
  WaittingLayer* spinner = WaittingLayer::create();
  m_scene->addChild(spinner, 10, tags::kWaitingOnTitle);
  // The toast and the spinner each count as one owner, so busy ends only when both are gone.
  EXPECT_EQ(engine::busyOwnerCount(), 2);
  runner().advance(3.0f);
  EXPECT_EQ(engine::busyOwnerCount(), 1) << "the toast is gone, the spinner stays until its call ends";
  // Time alone does not end the spinner; taking it out of the scene must also release its busy
  // mark.
  m_scene->removeChild(spinner);
  EXPECT_FALSE(engine::isBusy());
}

}  // namespace
